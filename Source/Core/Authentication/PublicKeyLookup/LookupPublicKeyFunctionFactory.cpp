#include "Core/Authentication/PublicKeyLookup/LookupPublicKeyFunctionFactory.h"

#include <mutex>
#include <utility>

namespace flshared {

namespace {

std::mutex& CreatorMutex() {
    static std::mutex mutex;
    return mutex;
}

LookupPublicKeyFunctionFactory::Creator& Installed() {
    static LookupPublicKeyFunctionFactory::Creator creator;
    return creator;
}

}  // namespace

PublicKeyLookupFunction LookupPublicKeyFunctionFactory::Create(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
    std::weak_ptr<flsettings::ISettings> settings) {
    Creator creator;
    {
        const std::lock_guard lock(CreatorMutex());
        creator = Installed();
    }
    if (creator) return creator(std::move(interProcess), std::move(settings));
    // Kept like the real lookup keeps them, although nothing asks them yet.
    return [interProcess = std::move(interProcess), settings = std::move(settings)](
               const boost::uuids::uuid&, const PublicKeyLookupCallback& callback) {
        if (callback) callback(flauthentication::AuthenticationPublicKey_Passive::PublicKeyLookupResult{});
    };
}

void LookupPublicKeyFunctionFactory::SetCreator(Creator creator) {
    const std::lock_guard lock(CreatorMutex());
    Installed() = std::move(creator);
}

}  // namespace flshared
