#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionInfo.h"

namespace flencrypt {
class ICryptoKey;
class IRandomSource;
}  // namespace flencrypt

namespace flcustomizable {

// The download service's signed revision answer: {"answer": "<base64 of the exact JSON bytes>",
// "signature": "<base64>"}, the signature RSA-PSS SHA-512 over those bytes with the key that signs the
// configurations, the JSON a CustomConfigurationRevisionInfo. Other members of the envelope are ignored.
// Nothing of the answer is read before its signature verifies. Reads no file.
class CustomConfigurationRevisionAnswer {
public:
    // The answer's JSON bytes and signature bytes, both strict base64 in the envelope; false (with the
    // reason) for anything else.
    static bool Open(const std::string& body, std::string& answer, std::string& signature,
                     std::string& reason);

    // The answer when it is signed by `signingKey`, well formed, for `expectedId` and not expired
    // (`expires` not below `now`, seconds since 1970 UTC); nullopt with the reason otherwise.
    static std::optional<CustomConfigurationRevisionInfo> Verify(
        const std::string& body, const std::string& expectedId,
        const std::shared_ptr<flencrypt::ICryptoKey>& signingKey, int64_t now, std::string& reason);

    // The envelope of `info` signed with the private part of `signingKey` (the service's side, for tools and
    // tests). Throws what signing throws.
    static std::string Sign(const CustomConfigurationRevisionInfo& info,
                            const std::shared_ptr<flencrypt::ICryptoKey>& signingKey,
                            const flencrypt::IRandomSource& random);
    // The envelope of any answer bytes with any signature bytes.
    static std::string Envelope(const std::string& answer, const std::string& signature);
};

}  // namespace flcustomizable
