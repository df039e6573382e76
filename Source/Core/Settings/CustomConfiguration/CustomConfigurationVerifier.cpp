#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"

namespace flcustomizable {
namespace {

CustomConfigurationCheck Refuse(std::string reason) {
    CustomConfigurationCheck check;
    check.reason = std::move(reason);
    return check;
}

bool IsStrictBase64(const std::string& text) {
    size_t letters = 0;
    size_t padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
        } else if ((std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/') && padding == 0) {
            ++letters;
        } else {
            return false;
        }
    }
    const size_t total = letters + padding;
    return total > 0 && total % 4 == 0 && padding <= 2;
}

std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string CustomConfigurationVerifier::Sha256Hex(const std::string& bytes) {
    flencrypt::CryptoHashSHA2_256 hash;
    hash.Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const flstd::ByteArrayWrapper digest = hash.Final();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint64_t i = 0; i < digest.GetLength(); ++i) {
        const uint8_t byte = digest.GetData()[i];
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0f];
    }
    return text;
}

bool CustomConfigurationVerifier::ReadRegularFile(const std::filesystem::path& path, uint64_t maxSize,
                                                  std::string& bytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) return false;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > maxSize) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that grew or shrank while being read is refused rather than half-read.
    if (static_cast<uintmax_t>(in.gcount()) != size || in.peek() != std::char_traits<char>::eof())
        return false;
    return true;
}

std::shared_ptr<flencrypt::ICryptoKey> CustomConfigurationVerifier::ConfiguredSigningKey() {
    const std::optional<std::string> entry = flencrypt::KeyMaterial::GetEntry(SigningKeyEntryName);
    if (!entry) {
        FL_LOG(
            LogLevelWarning,
            L"CustomConfigurationVerifier: no signing key is configured, no custom configuration verifies");
        return nullptr;
    }
    if (!IsStrictBase64(*entry)) {
        FL_LOG(LogLevelError, L"CustomConfigurationVerifier: the configured signing key is not base64");
        return nullptr;
    }
    const std::vector<uint8_t> packed = flstd::Base64Decode(*entry);
    try {
        return std::make_shared<flencrypt::CryptoKeyRSA>(
            flstd::ByteArrayWrapper(packed.data(), packed.size()));
    } catch (const std::exception& exception) {
        LogException(L"CustomConfigurationVerifier: the configured signing key is unusable: ", exception);
        return nullptr;
    }
}

CustomConfigurationCheck CustomConfigurationVerifier::Check(
    const std::filesystem::path& folder, const std::vector<std::wstring>& modules,
    const std::shared_ptr<flencrypt::ICryptoKey>& signingKey) {
    std::error_code error;
    const std::filesystem::file_status folderStatus = std::filesystem::symlink_status(folder, error);
    if (error || !std::filesystem::is_directory(folderStatus)) return Refuse("not a folder");

    // Take stock of the folder first: only known names, only regular files, bounded sizes.
    std::map<std::string, std::string> contents;
    uint64_t total = 0;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return Refuse("folder cannot be read");
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) return Refuse("folder cannot be read");
        const std::string name = it->path().filename().string();
        if (!CustomConfigurationFiles::IsAllowedFileName(name))
            return Refuse("unexpected entry \"" + name + "\"");
        std::string bytes;
        if (!ReadRegularFile(it->path(), CustomConfigurationFiles::MaxFileSize, bytes)) {
            return Refuse("\"" + name + "\" is not a readable regular file within the size limit");
        }
        total += bytes.size();
        if (total > CustomConfigurationFiles::MaxTotalSize) return Refuse("folder exceeds the size limit");
        contents.emplace(name, std::move(bytes));
    }
    if (error) return Refuse("folder cannot be read");
    return CheckContents(contents, modules, signingKey);
}

CustomConfigurationCheck CustomConfigurationVerifier::CheckContents(
    const std::map<std::string, std::string>& contents, const std::vector<std::wstring>& modules,
    const std::shared_ptr<flencrypt::ICryptoKey>& signingKey) {
    uint64_t total = 0;
    for (const auto& [name, bytes] : contents) {
        if (!CustomConfigurationFiles::IsAllowedFileName(name))
            return Refuse("unexpected entry \"" + name + "\"");
        if (bytes.size() > CustomConfigurationFiles::MaxFileSize)
            return Refuse("\"" + name + "\" exceeds the size limit");
        total += bytes.size();
        if (total > CustomConfigurationFiles::MaxTotalSize) return Refuse("folder exceeds the size limit");
    }

    const auto json = contents.find(std::string(CustomConfigurationFiles::JsonFileName));
    if (json == contents.end()) return Refuse("no configuration file");

    if (signingKey) {
        const auto signature = contents.find(std::string(CustomConfigurationFiles::SignatureFileName));
        if (signature == contents.end()) return Refuse("no signature file");
        if (!IsStrictBase64(signature->second)) return Refuse("signature file is not base64");
        const std::vector<uint8_t> signatureBytes = flstd::Base64Decode(signature->second);
        bool valid = false;
        try {
            flencrypt::SignatureRSA_SHA2_512 verifier(signingKey);
            valid =
                verifier.Verify(flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(json->second.data()),
                                                        json->second.size()),
                                flstd::ByteArrayWrapper(signatureBytes.data(), signatureBytes.size()));
        } catch (const std::exception& exception) {
            LogException(L"CustomConfigurationVerifier: signature check failed: ", exception);
            valid = false;
        }
        if (!valid) return Refuse("signature does not verify");
    }

    Json::Value root;
    std::string parseError;
    if (!JsonHelper::ReadFromString(json->second, root, &parseError) || !root.isObject()) {
        return Refuse("configuration file is not a JSON object");
    }
    const Json::Value& id = root["id"];
    if (!id.isString() || !IsValidCustomConfigurationId(id.asString()))
        return Refuse("missing or invalid \"id\"");
    const Json::Value& revision = root["revision"];
    if (!revision.isInt()) return Refuse("missing or invalid \"revision\"");
    const Json::Value& module = root["module"];
    if (!module.isString()) return Refuse("missing \"module\"");
    const std::wstring moduleName = flstd::Utf8ToWide(module.asString());
    if (std::find(modules.begin(), modules.end(), moduleName) == modules.end()) {
        return Refuse("module is not accepted");
    }

    const Json::Value& files = root["files"];
    if (!files.isNull() && !files.isObject()) return Refuse("\"files\" is not an object");
    std::map<std::string, std::string> listed;
    if (files.isObject()) {
        for (const std::string& name : files.getMemberNames()) {
            if (!CustomConfigurationFiles::IsOptionalFileName(name))
                return Refuse("\"files\" lists \"" + name + "\"");
            if (!files[name].isString()) return Refuse("hash of \"" + name + "\" is not a text");
            listed.emplace(name, ToLower(files[name].asString()));
        }
    }
    for (const auto& [name, bytes] : contents) {
        if (!CustomConfigurationFiles::IsOptionalFileName(name)) continue;
        if (listed.find(name) == listed.end()) return Refuse("\"" + name + "\" is present but not listed");
    }
    for (const auto& [name, hash] : listed) {
        const auto present = contents.find(name);
        if (present == contents.end()) return Refuse("\"" + name + "\" is listed but missing");
        if (Sha256Hex(present->second) != hash) return Refuse("\"" + name + "\" does not match its hash");
    }

    if (CustomConfigurationRevocation::IsRevoked(id.asString(), revision.asInt())) {
        return Refuse("revision " + std::to_string(revision.asInt()) + " of \"" + id.asString() +
                      "\" is revoked");
    }

    CustomConfigurationCheck check;
    check.accepted = true;
    check.id = id.asString();
    check.revision = revision.asInt();
    check.root = std::move(root);
    return check;
}

}  // namespace flcustomizable
