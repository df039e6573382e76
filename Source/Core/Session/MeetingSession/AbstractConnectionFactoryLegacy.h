#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "Core/Session/MeetingSession/IAbstractConnectionFactory.h"

namespace flsettings {
class ISettings;
}
namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flmodellocator {
class IBackendRoot;
}
namespace flshared {
class ISessionHistoryManager;
}
namespace flinstantsupport {
class IInstantSupportObserver;
}

namespace flapplication {

// The connection factory of this client: sets up connections to partners and meetings. Not built yet: a
// stand-in with the operations the application core calls.
class AbstractConnectionFactoryLegacy : public flbasesession::IAbstractConnectionFactory {
public:
    using Creator = std::function<std::shared_ptr<AbstractConnectionFactoryLegacy>(
        std::shared_ptr<flsettings::ISettings>, std::weak_ptr<flinstantsupport::IInstantSupportObserver>,
        std::shared_ptr<flshared::ISessionHistoryManager>,
        std::shared_ptr<flinterprocessbase::IInterProcessBase>, uint16_t, int32_t,
        std::pair<uint32_t, uint32_t>)>;

    ~AbstractConnectionFactoryLegacy() override;

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<AbstractConnectionFactoryLegacy> Create(
        std::shared_ptr<flsettings::ISettings> settings,
        std::weak_ptr<flinstantsupport::IInstantSupportObserver> observer,
        std::shared_ptr<flshared::ISessionHistoryManager> sessionHistory,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess, uint16_t connectionValue,
        int32_t modeValue, std::pair<uint32_t, uint32_t> pairValue);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flapplication
