#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace flencrypt {

// The decimal texts of an RSA public key.
struct RsaPublicKeyText {
    std::string modulus;
    std::string exponent;
};

// The one reader of the product's built-in key material. The material is not compiled in: it comes from a
// file of the machine configuration that only the administrator can change,
//
//     <machine configuration directory>/keymaterial.conf   (normally /etc/ferrolink/keymaterial.conf)
//
// UTF-8 text with one "Name = Value" entry per line; blank lines and lines starting with "#" are ignored,
// names are letters, digits, ".", "_" and "-", each name appears once. Every kind of material has named
// entries of its own, so new kinds are added as new names; the master keys of the stored-data encryption
// are
//
//     StoredDataMasterKey0.Modulus  = <decimal>     StoredDataMasterKey0.Exponent = <decimal>
//     StoredDataMasterKey1.Modulus  = <decimal>     StoredDataMasterKey1.Exponent = <decimal>
//
// the legacy master-server public keys (148-byte public-key blobs of the legacy RSA layer, 296 hexadecimal
// digits each, either case), a production and a test set of an encryption and a signature key each,
//
//     LegacyPartnerKey.Production.Encryption = <hex>   LegacyPartnerKey.Production.Signature = <hex>
//     LegacyPartnerKey.Test.Encryption       = <hex>   LegacyPartnerKey.Test.Signature       = <hex>
//
// and the constants of the legacy stored-data cipher (hexadecimal): the key of selector 0 (16 bytes), the
// 12 bytes that follow the selector in the key of every other selector, and the IV (16 bytes)
//
//     LegacyStoredData.Key = <32 hex digits>   LegacyStoredData.KeySuffix = <24 hex digits>
//     LegacyStoredData.IV  = <32 hex digits>
//
// the root certificates of the secure network (the serialised self-signed CA certificates, 608 bytes each,
// in standard Base64 with "=" padding), a production and a test one,
//
//     RootCertificate.Production = <base64>   RootCertificate.Test = <base64>
//
// and the public key that signs branded custom configurations (a packed RSA public key in base64; without
// it no custom configuration is accepted),
//
//     CustomConfigurationSigningKey = <base64>
//
// The file is read once per process, on first use. It is trusted only when it is a regular file (not a
// symbolic link) owned by root (uid 0) that neither its group nor others may write, in a folder that passes
// the same check; any other file, a malformed one or one larger
// than 1 MiB is refused as a whole (logged at level 300) and the process then has no key material. A
// missing file leaves every entry unconfigured. Thread-safe.
class KeyMaterial {
public:
    static constexpr const char* FileName = "keymaterial.conf";
    static constexpr uint64_t MaxFileSize = 1024 * 1024;

    // The full path of the file.
    static std::string FilePath();

    // The text of the named entry; std::nullopt when it is not configured.
    static std::optional<std::string> GetEntry(const std::string& name);

    // Entry names of the stored-data master keys ("StoredDataMasterKey<variant>.Modulus" / ".Exponent").
    static std::string StoredDataMasterKeyModulusName(uint32_t variant);
    static std::string StoredDataMasterKeyExponentName(uint32_t variant);
    // The public key of a stored-data master-key variant; std::nullopt when either entry is missing or is
    // not a decimal number (the latter is logged).
    static std::optional<RsaPublicKeyText> GetStoredDataMasterKey(uint32_t variant);

    // The legacy master-server key blobs: index 0 is the encryption key, 1 the signature key; testSet picks
    // the test set. The name is "LegacyPartnerKey.<Production|Test>.<Encryption|Signature>" (empty for
    // another index).
    static constexpr uint32_t LegacyPartnerEncryptionKeyIndex = 0;
    static constexpr uint32_t LegacyPartnerSignatureKeyIndex = 1;
    static constexpr size_t LegacyPartnerKeyBlobSize = 148;
    static std::string LegacyPartnerKeyBlobName(uint32_t index, bool testSet);
    // The 148 bytes of the blob; std::nullopt when the entry is missing, or is not 296 hexadecimal digits
    // (the latter is logged, without the value).
    static std::optional<std::vector<uint8_t>> GetLegacyPartnerKeyBlob(uint32_t index, bool testSet);

    // The constants of the legacy stored-data cipher; std::nullopt when the entry is missing, or does not
    // hold exactly the stated number of bytes in hexadecimal (the latter is logged, without the value).
    static constexpr const char* LegacyStoredDataKeyName = "LegacyStoredData.Key";
    static constexpr const char* LegacyStoredDataKeySuffixName = "LegacyStoredData.KeySuffix";
    static constexpr const char* LegacyStoredDataIVName = "LegacyStoredData.IV";
    static constexpr size_t LegacyStoredDataKeySize = 16;
    static constexpr size_t LegacyStoredDataKeySuffixSize = 12;
    static constexpr size_t LegacyStoredDataIVSize = 16;
    static std::optional<std::vector<uint8_t>> GetLegacyStoredDataKey();
    static std::optional<std::vector<uint8_t>> GetLegacyStoredDataKeySuffix();
    static std::optional<std::vector<uint8_t>> GetLegacyStoredDataIV();

    // The serialised root certificate of the secure network, the test one when testSet is set. The name is
    // "RootCertificate.<Production|Test>". std::nullopt when the entry is missing or is not Base64 text
    // (standard alphabet, "=" padding; the latter is logged, without the value).
    static std::string RootCertificateName(bool testSet);
    static std::optional<std::vector<uint8_t>> GetRootCertificate(bool testSet);

    // Parses the file's text into its entries; no I/O. On malformed text returns std::nullopt and sets
    // `error` to a description naming the line.
    static std::optional<std::map<std::string, std::string>> ParseEntries(const std::string& text,
                                                                          std::string& error);

    // Tests only: use these entries instead of the file (nothing is read).
    static void SetEntriesForTests(std::map<std::string, std::string> entries);
    // Tests only: the owner the file must have instead of root; std::nullopt skips the owner and mode check.
    static void SetRequiredOwnerForTests(std::optional<uid_t> owner);
    // Tests only: forgets what was read and every test setting, so the next use reads the file again.
    static void ResetForTests();
};

}  // namespace flencrypt
