#pragma once

#include <functional>
#include <memory>

namespace flinterprocessbase {
class IInterProcessBase;
}

namespace flguibackend {

// The phone-conference dial-in table (countries with their dial-in data). Not built yet: a stand-in the
// account services will fill.
class GlobalPhoneTable {
public:
    using Creator = std::function<std::shared_ptr<GlobalPhoneTable>(
        std::shared_ptr<flinterprocessbase::IInterProcessBase>)>;

    virtual ~GlobalPhoneTable();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<GlobalPhoneTable> Create(
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flguibackend
