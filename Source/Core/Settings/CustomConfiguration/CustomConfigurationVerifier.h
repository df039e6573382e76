#pragma once

#include <json/value.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flencrypt {
class ICryptoKey;
}

namespace flcustomizable {

// What checking a configuration folder found.
struct CustomConfigurationCheck {
    bool accepted = false;
    // Why the folder was refused (no secrets, no values); empty when accepted.
    std::string reason;
    // The parsed JSON, its "id" and "revision"; filled only when accepted.
    Json::Value root;
    std::string id;
    int32_t revision = 0;
};

// Checks a configuration folder before any of its values is used:
// - the folder holds only the JSON file, its signature and the listed optional files, each a regular
//   file (no links, no sub-folders) within the size limits;
// - the signature file holds base64 of an RSA-PSS SHA-512 signature over the exact bytes of the JSON file
//   that verifies under the signing key; nothing is parsed before that;
// - the JSON is an object with a valid "id", an integer "revision", a "module" from the accepted list and
//   a "files" object mapping each optional file present to the lower-case hex SHA-256 of its bytes; every
//   listed file must be present with that hash and no other file may be present;
// - the ID at that revision is not revoked.
class CustomConfigurationVerifier {
public:
    // `signingKey` null means the signature is not checked; only a test build passes null.
    static CustomConfigurationCheck Check(const std::filesystem::path& folder,
                                          const std::vector<std::wstring>& modules,
                                          const std::shared_ptr<flencrypt::ICryptoKey>& signingKey);
    // The same checks on a folder's contents already read (file name to bytes); reads nothing from disk.
    static CustomConfigurationCheck CheckContents(const std::map<std::string, std::string>& contents,
                                                  const std::vector<std::wstring>& modules,
                                                  const std::shared_ptr<flencrypt::ICryptoKey>& signingKey);

    // The configured signing key: the key-material entry "CustomConfigurationSigningKey", base64 of a
    // packed RSA public key. Null (logged) when it is missing or unusable, so that nothing verifies.
    static std::shared_ptr<flencrypt::ICryptoKey> ConfiguredSigningKey();
    static constexpr const char* SigningKeyEntryName = "CustomConfigurationSigningKey";

    // Lower-case hex SHA-256 of the bytes.
    static std::string Sha256Hex(const std::string& bytes);

    // Reads a whole regular file (not a link) of at most `maxSize` bytes; false otherwise.
    static bool ReadRegularFile(const std::filesystem::path& path, uint64_t maxSize, std::string& bytes);
};

}  // namespace flcustomizable
