#include "Core/Settings/Shared/GenerateAndStoreLegacyKeys.h"

#include <cryptopp/secblock.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flshared {

namespace {

// Room for a 1024-bit key at the first try.
constexpr uint32_t InitialExportCapacity = 1024;

bool IsKeptEncrypted(const flsettings::ISettings& settings, const wchar_t* name) {
    return settings.IsRegistered(name) && flsettings::IsStoredEncrypted(settings.GetPropertyAttribute(name));
}

// The whole exported key, or none when the export fails or the key exceeds the limit.
std::optional<CryptoPP::SecByteBlock> ExportWholeKey(const LegacyPrivateKeyExporter& exporter,
                                                     uint32_t whichKey) {
    for (uint32_t capacity = InitialExportCapacity; capacity <= MaxLegacyPrivateKeySize; capacity *= 2) {
        CryptoPP::SecByteBlock buffer(capacity);
        uint32_t length = capacity;
        if (exporter(whichKey, buffer.data(), length)) {
            if (length == 0 || length >= capacity) return std::nullopt;
            buffer.resize(length);
            return buffer;
        }
        // A full buffer may hold a cut key: try again with more room. Anything else is a failure.
        if (length != capacity) return std::nullopt;
    }
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"GenerateAndStoreLegacyKeys: key %1% exceeds %2% bytes") %
                                     whichKey % MaxLegacyPrivateKeySize);
    return std::nullopt;
}

flstd::ByteArrayTuple ToTuple(const CryptoPP::SecByteBlock& bytes) {
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return {bytes.size(), buffer};
}

}  // namespace

bool GenerateAndStoreLegacyKeys(flsettings::ISettings& settings) {
    return GenerateAndStoreLegacyKeys(settings, &flhelper::CEncryption::ExportPrivateKey);
}

bool GenerateAndStoreLegacyKeys(flsettings::ISettings& settings, const LegacyPrivateKeyExporter& exporter) {
    if (!IsKeptEncrypted(settings, LegacyEncryptionKeySetting) ||
        !IsKeptEncrypted(settings, LegacySignatureKeySetting)) {
        FL_LOG(
            LogLevelError,
            L"GenerateAndStoreLegacyKeys: PK and SK are not registered to be stored encrypted; no keys made");
        return false;
    }
    try {
        flhelper::CEncryption::GenerateKeyPair();
    } catch (const flencrypt::CryptoException& e) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"GenerateAndStoreLegacyKeys: key generation failed: %1%") % e.what());
        return false;
    }
    const auto encryptionKey = ExportWholeKey(exporter, flhelper::CEncryption::kEncryptionKey);
    const auto signatureKey = ExportWholeKey(exporter, flhelper::CEncryption::kSignatureKey);
    if (!encryptionKey || !signatureKey) {
        FL_LOG(LogLevelError, L"GenerateAndStoreLegacyKeys: exporting a private key failed; no key stored");
        return false;
    }
    settings.SetValueByLogic(LegacyEncryptionKeySetting, flsettings::SettingValue(ToTuple(*encryptionKey)));
    settings.SetValueByLogic(LegacySignatureKeySetting, flsettings::SettingValue(ToTuple(*signatureKey)));
    return true;
}

}  // namespace flshared
