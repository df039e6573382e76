#pragma once

#include <boost/uuid/uuid.hpp>
#include <functional>
#include <memory>

#include "Core/Authentication/PublicKeyLookup/AuthenticationPublicKey_Passive.h"

namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flsettings {
class ISettings;
}

namespace flshared {

using PublicKeyLookupCallback =
    std::function<void(const flauthentication::AuthenticationPublicKey_Passive::PublicKeyLookupResult&)>;
// Finds the public key of a manager of this device by its UUID and answers once through the callback,
// possibly later and on another thread.
using PublicKeyLookupFunction =
    std::function<void(const boost::uuids::uuid& managerId, PublicKeyLookupCallback)>;

// Makes the key lookup that the public-key login step uses; the lookup keeps the IPC object and holds the
// settings weakly. Not built yet: with no creator installed the lookup refuses every manager (status 1), so
// no key login can pass.
class LookupPublicKeyFunctionFactory {
public:
    using Creator = std::function<PublicKeyLookupFunction(
        std::shared_ptr<flinterprocessbase::IInterProcessBase>, std::weak_ptr<flsettings::ISettings>)>;

    static PublicKeyLookupFunction Create(std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
                                          std::weak_ptr<flsettings::ISettings> settings);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flshared
