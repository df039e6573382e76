#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace flgui {

// Creation of the user-interface process's IPC object. The channel itself is not built yet: the object
// comes from an installed creator, and without one Create gives an empty object.
class InterProcessGUI {
public:
    using Creator = std::function<std::shared_ptr<flinterprocessbase::IInterProcessBase>(
        uint32_t processType, const flversion::BuildVersion& version)>;

    InterProcessGUI() = delete;

    // Creates the object, installs it as the process-wide IPC object (also when empty) and returns it. May
    // throw boost::system::system_error.
    static std::shared_ptr<flinterprocessbase::IInterProcessBase> Create(
        uint32_t processType, const flversion::BuildVersion& version);
    // Installs the creator (an empty one removes it).
    static void SetCreator(Creator creator);
};

}  // namespace flgui
