#include "Core/Settings/Passwords/CSRPPasswordHelper.h"

#include <mutex>
#include <utility>

#include "Core/Helper/Crypto/Srp/SRP.h"
#include "Core/Helper/Random/FLAutoSeededRandomPool.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"

namespace flclientbase {

namespace {

// Two threads must not both find no identifier and store different ones: verifiers made under the one
// that loses would never match again.
std::mutex& IdentifierMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::wstring CSRPPasswordHelper::GetMyIdentifier(flsettings::ISettings& settings) {
    std::lock_guard lock(IdentifierMutex());
    std::wstring identifier = settings.GetString(PasswordSettingsNames::OwnSRPIdentifier);
    if (!identifier.empty()) return identifier;
    settings.SetValue(PasswordSettingsNames::OwnSRPIdentifier,
                      flsettings::SettingValue(GenerateRandomUuidWString(UuidFormPlain)), 0,
                      flsettings::PropertyChangedBy::Logic);
    identifier = settings.GetString(PasswordSettingsNames::OwnSRPIdentifier);
    if (identifier.empty()) {
        throw flstd::CException("CSRPPasswordHelper::GetMyIdentifier: the identifier could not be stored");
    }
    return identifier;
}

flstd::ByteArrayWrapper CSRPPasswordHelper::GenerateSalt() {
    flhelper::FLAutoSeededRandomPool pool;
    flstd::ByteArrayWrapper salt(SaltSize);
    pool.GenerateBlock(salt.GetData(), SaltSize);
    return salt;
}

PasswordData CSRPPasswordHelper::CreatePasswordData(flsettings::ISettings& settings,
                                                    const std::wstring& password) {
    const std::wstring identifier = GetMyIdentifier(settings);
    flstd::ByteArrayWrapper salt = GenerateSalt();
    flstd::ByteArrayWrapper verifier = flencrypt::SRP::CreatePasswordVerifier(salt, identifier, password);
    return PasswordData(std::move(verifier), std::move(salt));
}

}  // namespace flclientbase
