#pragma once

#include <cstdint>
#include <functional>

namespace flsettings {
class ISettings;
}

namespace flshared {

// The settings that keep the machine's two legacy private keys (PKCS #8 DER, byte arrays): the
// encryption key and the signature key.
inline constexpr const wchar_t* LegacyEncryptionKeySetting = L"PK";
inline constexpr const wchar_t* LegacySignatureKeySetting = L"SK";

// The most bytes one exported private key may take (a 1024-bit key takes about 640).
inline constexpr uint32_t MaxLegacyPrivateKeySize = 64 * 1024;

// Writes one own private key as flhelper::CEncryption::ExportPrivateKey does: `length` in the capacity,
// out the bytes written; true only when they are fewer than the capacity.
using LegacyPrivateKeyExporter = std::function<bool(uint32_t whichKey, uint8_t* buffer, uint32_t& length)>;

// Makes two new legacy key pairs (flhelper::CEncryption::GenerateKeyPair, which also installs them) and
// stores their private halves: the encryption key under "PK", the signature key under "SK". Each key is
// exported into a buffer that grows until the key fits (up to MaxLegacyPrivateKeySize), so a key is never
// cut. Private keys are kept only encrypted: both settings must be registered with the stored-encrypted
// bit, else nothing is generated or written. When generation fails or either export fails (or exceeds the
// limit), neither key is written, so the stored pair never mixes keys of two generations. Failures are
// logged at level 300 without key bytes. True when both keys were stored.
bool GenerateAndStoreLegacyKeys(flsettings::ISettings& settings);

// The same with the given exporter in place of flhelper::CEncryption::ExportPrivateKey (tests use it to
// show the buffer growth and the failure rule).
bool GenerateAndStoreLegacyKeys(flsettings::ISettings& settings, const LegacyPrivateKeyExporter& exporter);

}  // namespace flshared
