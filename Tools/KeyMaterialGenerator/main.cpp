// Creates the product's whole built-in key material once: the production and the test root certificate of
// the secure network (a new 2048-bit CA key each), the two stored-data master keys (1024-bit RSA), the
// production and the test set of legacy master-server keys (an encryption and a signature key pair each)
// and the constants of the legacy stored-data cipher. Prints a complete keymaterial.conf on standard output
// and writes every private key that belongs to it to the file named on the command line, which must not
// exist yet and is created readable by its owner only. The private keys never go to standard output or a
// log.
//
//     fl_keymaterial_generator <private-key-file>  > keymaterial.conf
//
// Every value is read back through KeyMaterial before anything is printed, and each public key is checked
// against its private key, so a file this tool prints is one the client accepts.

#include <cryptopp/misc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Certificate/CertificateValidatorCA.h"
#include "Core/Helper/Crypto/Certificate/CertificateVerifier.h"
#include "Core/Helper/Crypto/Certificate/RootCertificates.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataMasterKey.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"

namespace {

using flencrypt::KeyMaterial;
using flhelper::CEncryption;

constexpr uint64_t RootCertificateSize = 608;
constexpr unsigned MasterKeyModulusBits = 1024;
constexpr size_t MasterKeySize = 128;
// Room for the PKCS #8 encoding of a 1024-bit private key (about 640 bytes).
constexpr uint32_t LegacyPrivateKeyCapacity = 4096;

// A failure that stops the run; the text names what failed and holds no key.
class GeneratorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const std::string& what) {
    if (!condition) throw GeneratorError(what);
}

// Overwrites the bytes before they are released.
void Wipe(void* data, size_t length) {
    volatile uint8_t* p = static_cast<volatile uint8_t*>(data);
    for (size_t i = 0; i < length; ++i) p[i] = 0;
}

void Wipe(std::string& text) {
    Wipe(text.data(), text.size());
    text.clear();
}

void Wipe(std::vector<uint8_t>& bytes) {
    Wipe(bytes.data(), bytes.size());
    bytes.clear();
}

std::string Base64(const uint8_t* data, size_t length) {
    return flstd::WideToUtf8(flstd::Base64Encode(data, length));
}

std::string Base64(const flstd::ByteArrayWrapper& bytes) {
    return flstd::WideToUtf8(flstd::Base64Encode(bytes));
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

std::vector<uint8_t> RandomBytes(size_t length) {
    std::vector<uint8_t> bytes(length);
    flencrypt::RandomSource::FillBytes(bytes.data(), bytes.size());
    return bytes;
}

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

const char* SetLabel(bool testSet) { return testSet ? "test" : "production"; }

// ----- What is generated -----

struct Root {
    bool testSet;
    flencrypt::CertificateData data;
    flstd::ByteArrayWrapper serialised;
};

struct MasterKey {
    uint32_t variant;
    std::string modulus;
    std::string exponent;
    std::shared_ptr<flencrypt::CryptoKeyRSA> key;
};

// One set of legacy master-server keys: the public-key blobs that clients carry and the PKCS #8 private keys
// that only the master servers hold. Index 0 encryption, 1 signature.
struct LegacyPartnerSet {
    bool testSet;
    std::vector<uint8_t> publicBlob[2];
    std::vector<uint8_t> privateKey[2];

    ~LegacyPartnerSet() {
        for (auto& key : privateKey) Wipe(key);
    }
};

struct LegacyStoredData {
    std::vector<uint8_t> key;
    std::vector<uint8_t> keySuffix;
    std::vector<uint8_t> iv;
};

struct Material {
    Root roots[2] = {{false, {}, {}}, {true, {}, {}}};
    MasterKey masterKeys[2];
    LegacyPartnerSet legacySets[2] = {{false, {}, {}}, {true, {}, {}}};
    LegacyStoredData legacyStoredData;
};

void GenerateRoot(Root& root) {
    root.data = flencrypt::CreateRootCertificate();
    root.serialised = root.data.certificate.Serialize();
    flencrypt::CertificateValidatorCA validator;
    Require(
        root.serialised.GetLength() == RootCertificateSize &&
            flencrypt::CertificateVerifier::Verify(root.data.certificate, root.data.certificate, validator),
        std::string("the new ") + SetLabel(root.testSet) + " root certificate is not a " +
            std::to_string(RootCertificateSize) + "-byte self-signed CA certificate (" +
            std::to_string(root.serialised.GetLength()) + " bytes)");
}

void GenerateMasterKey(MasterKey& master, uint32_t variant) {
    master.variant = variant;
    const flencrypt::RandomSource randomSource;
    master.key = std::make_shared<flencrypt::CryptoKeyRSA>(true, randomSource, MasterKeyModulusBits);
    Require(master.key->GetKeySize() == MasterKeySize,
            "stored-data master key " + std::to_string(variant) + " is not a 1024-bit key");
    const auto publicFunction = master.key->GetPublicFunction();
    master.modulus = CryptoPP::IntToString(publicFunction->GetModulus(), 10);
    master.exponent = CryptoPP::IntToString(publicFunction->GetPublicExponent(), 10);
}

// The legacy layer works on the process's own key pair: each set is generated and exported before the next
// one replaces it.
void GenerateLegacyPartnerSet(LegacyPartnerSet& set) {
    CEncryption::GenerateKeyPair();
    for (uint32_t which : {CEncryption::kEncryptionKey, CEncryption::kSignatureKey}) {
        const std::string what = std::string("legacy ") + SetLabel(set.testSet) +
                                 (which == CEncryption::kSignatureKey ? " signature" : " encryption") +
                                 " key";
        std::vector<uint8_t>& blob = set.publicBlob[which];
        blob.assign(CEncryption::kPublicKeyBlobSize, 0);
        uint32_t length = CEncryption::kPublicKeyBlobSize;
        Require(CEncryption::ExportPublicKey(which, blob.data(), length) &&
                    length == KeyMaterial::LegacyPartnerKeyBlobSize,
                "exporting the public " + what + " failed");
        std::vector<uint8_t>& privateKey = set.privateKey[which];
        privateKey.assign(LegacyPrivateKeyCapacity, 0);
        length = LegacyPrivateKeyCapacity;
        const bool exported = CEncryption::ExportPrivateKey(which, privateKey.data(), length);
        if (!exported || length == 0) {
            Wipe(privateKey);
            throw GeneratorError("exporting the private " + what + " failed");
        }
        // Only the encoding itself is kept; the rest of the buffer was never written.
        privateKey.resize(length);
    }
}

// ----- The two files -----

std::string ConfigurationText(const Material& material) {
    std::string text =
        "# Built-in key material of the Ferrolink client (keymaterial.conf).\n"
        "# Installed as /etc/ferrolink/keymaterial.conf, owned by root, mode 0644; the client refuses a "
        "file\n"
        "# that another user owns or that its group or others may write. \"Name = Value\" per line.\n"
        "# Made by fl_keymaterial_generator; the matching private keys are kept apart from this file.\n"
        "\n"
        "# Stored-data master keys (1024-bit RSA public keys, decimal).\n";
    for (const MasterKey& master : material.masterKeys) {
        text += KeyMaterial::StoredDataMasterKeyModulusName(master.variant) + " = " + master.modulus + "\n";
        text += KeyMaterial::StoredDataMasterKeyExponentName(master.variant) + " = " + master.exponent + "\n";
    }
    text += "\n# Legacy master-server public keys (148-byte public-key blobs, hexadecimal).\n";
    for (const LegacyPartnerSet& set : material.legacySets) {
        for (uint32_t which : {CEncryption::kEncryptionKey, CEncryption::kSignatureKey}) {
            text += KeyMaterial::LegacyPartnerKeyBlobName(which, set.testSet) + " = " +
                    Hex(set.publicBlob[which]) + "\n";
        }
    }
    const LegacyStoredData& stored = material.legacyStoredData;
    text +=
        "\n# Legacy stored-data cipher: key of selector 0, key suffix of the other selectors, IV (hex).\n";
    text += std::string(KeyMaterial::LegacyStoredDataKeyName) + " = " + Hex(stored.key) + "\n";
    text += std::string(KeyMaterial::LegacyStoredDataKeySuffixName) + " = " + Hex(stored.keySuffix) + "\n";
    text += std::string(KeyMaterial::LegacyStoredDataIVName) + " = " + Hex(stored.iv) + "\n";
    text += "\n# Root certificates of the secure network (self-signed CA certificates, Base64).\n";
    for (const Root& root : material.roots) {
        text += std::string("# ") + SetLabel(root.testSet) +
                " root: " + UuidToUtf8String(root.data.certificate.GetCertificateID().value, UuidFormPlain) +
                "\n" + KeyMaterial::RootCertificateName(root.testSet) + " = " + Base64(root.serialised) +
                "\n";
    }
    return text;
}

// The private keys, in the same "Name = Value" form. The caller wipes the text.
std::string PrivateKeyText(const Material& material) {
    std::string text =
        "# Private keys of the key material in keymaterial.conf. Keep this file offline and never in a\n"
        "# repository: whoever holds it can sign CA certificates the clients trust, unwrap data stored\n"
        "# for the master keys and act as the legacy master servers.\n"
        "\n"
        "# Root CA keys (packed keys, Base64).\n";
    for (const Root& root : material.roots) {
        const std::string name = KeyMaterial::RootCertificateName(root.testSet);
        flstd::ByteArrayWrapper packed = root.data.privateKey->ExportKey();
        text += name +
                ".ID = " + UuidToUtf8String(root.data.certificate.GetCertificateID().value, UuidFormPlain) +
                "\n" + name + ".PrivateKey = " + Base64(packed) + "\n";
        if (!packed.IsEmpty()) Wipe(packed.GetData(), packed.GetLength());
    }
    text += "\n# Stored-data master keys (packed RSA keys with their private part, Base64).\n";
    for (const MasterKey& master : material.masterKeys) {
        flstd::ByteArrayWrapper packed = master.key->ExportKey();
        text +=
            "StoredDataMasterKey" + std::to_string(master.variant) + ".PrivateKey = " + Base64(packed) + "\n";
        if (!packed.IsEmpty()) Wipe(packed.GetData(), packed.GetLength());
    }
    text += "\n# Legacy master-server keys (PKCS #8 DER private keys, Base64).\n";
    for (const LegacyPartnerSet& set : material.legacySets) {
        for (uint32_t which : {CEncryption::kEncryptionKey, CEncryption::kSignatureKey}) {
            text += KeyMaterial::LegacyPartnerKeyBlobName(which, set.testSet) +
                    ".PrivateKey = " + Base64(set.privateKey[which].data(), set.privateKey[which].size()) +
                    "\n";
        }
    }
    return text;
}

// ----- Reading everything back -----

// The printed text is parsed as the client parses the file, and every accessor must give back exactly what
// was generated; each public key is checked against its private key.
void VerifyThroughKeyMaterial(const std::string& configuration, const Material& material) {
    std::string error;
    auto entries = KeyMaterial::ParseEntries(configuration, error);
    Require(entries.has_value(), "the generated keymaterial.conf does not parse: " + error);
    KeyMaterial::SetEntriesForTests(std::move(*entries));

    for (const MasterKey& master : material.masterKeys) {
        const std::string what = "stored-data master key " + std::to_string(master.variant);
        const auto text = KeyMaterial::GetStoredDataMasterKey(master.variant);
        Require(text && text->modulus == master.modulus && text->exponent == master.exponent,
                what + " does not read back");
        const flencrypt::StoredDataMasterKey publicKey(text->modulus, text->exponent);
        Require(publicKey.GetKeySize() == MasterKeySize, what + " does not read back as a 1024-bit key");
        const auto privateFunction = master.key->GetPrivateFunction();
        Require(
            privateFunction && privateFunction->GetModulus() == publicKey.GetPublicFunction()->GetModulus() &&
                privateFunction->GetPublicExponent() == publicKey.GetPublicFunction()->GetPublicExponent(),
            what + " does not match its private key");
        // The packed private key must load again as the same key.
        flstd::ByteArrayWrapper packed = master.key->ExportKey();
        const flencrypt::CryptoKeyRSA reloaded(packed);
        Wipe(packed.GetData(), packed.GetLength());
        Require(reloaded.IsDecryptionKey() &&
                    reloaded.GetPublicFunction()->GetModulus() == privateFunction->GetModulus(),
                what + ": the exported private key does not load");
    }

    for (const LegacyPartnerSet& set : material.legacySets) {
        const std::string what = std::string("legacy ") + SetLabel(set.testSet) + " master-server keys";
        for (uint32_t which : {CEncryption::kEncryptionKey, CEncryption::kSignatureKey}) {
            const auto blob = KeyMaterial::GetLegacyPartnerKeyBlob(which, set.testSet);
            Require(blob && *blob == set.publicBlob[which], what + " do not read back");
        }
        // The client's side: the built-in partner keys. The server's side: the exported private keys.
        CEncryption client;
        Require(client.LoadBuiltInPartnerKeys(set.testSet), what + " are refused by the legacy layer");
        const auto& encryptionKey = set.privateKey[CEncryption::kEncryptionKey];
        const auto& signatureKey = set.privateKey[CEncryption::kSignatureKey];
        Require(CEncryption::SetPrivateKeys(encryptionKey.data(), static_cast<uint32_t>(encryptionKey.size()),
                                            signatureKey.data(), static_cast<uint32_t>(signatureKey.size())),
                what + ": the exported private keys do not load");

        const std::vector<uint8_t> message = RandomBytes(32);
        std::vector<uint8_t> buffer(CEncryption::kRsaBlockSize, 0);
        std::memcpy(buffer.data(), message.data(), message.size());
        uint32_t length = static_cast<uint32_t>(message.size());
        Require(client.RSAEncrypt(buffer.data(), length, static_cast<uint32_t>(buffer.size())) &&
                    CEncryption::RSADecrypt(buffer.data(), length) && length == message.size() &&
                    std::memcmp(buffer.data(), message.data(), message.size()) == 0,
                what + ": the encryption key does not match its private key");
        uint8_t signature[CEncryption::kRsaBlockSize];
        uint32_t signatureLength = sizeof(signature);
        Require(CEncryption::CreateSignature(message.data(), static_cast<uint32_t>(message.size()), signature,
                                             signatureLength) &&
                    client.VerifySignature(message.data(), static_cast<uint32_t>(message.size()), signature,
                                           signatureLength),
                what + ": the signature key does not match its private key");
    }
    CEncryption::ResetOwnKeysForTests();

    const LegacyStoredData& stored = material.legacyStoredData;
    Require(KeyMaterial::GetLegacyStoredDataKey() == stored.key,
            "the legacy stored-data key does not read back");
    Require(KeyMaterial::GetLegacyStoredDataKeySuffix() == stored.keySuffix,
            "the legacy stored-data key suffix does not read back");
    Require(KeyMaterial::GetLegacyStoredDataIV() == stored.iv,
            "the legacy stored-data IV does not read back");

    flencrypt::ResetBuiltInRootCertificatesForTests();
    for (const Root& root : material.roots) {
        const std::string what = std::string("the ") + SetLabel(root.testSet) + " root certificate";
        const auto bytes = KeyMaterial::GetRootCertificate(root.testSet);
        Require(bytes && bytes->size() == RootCertificateSize &&
                    flstd::ByteArrayWrapper(bytes->data(), bytes->size()) == root.serialised,
                what + " does not read back");
        const flencrypt::Certificate& loaded = flencrypt::GetBuiltInRootCertificate(root.testSet);
        Require(loaded.IsValid() && loaded.Serialize() == root.serialised,
                what + " is refused as a root certificate");
    }
    flencrypt::ResetBuiltInRootCertificatesForTests();
    KeyMaterial::ResetForTests();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0' || std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help") {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "fl_keymaterial_generator") << " <private-key-file>\n"
                  << "Creates the whole built-in key material with new keys (root certificates, stored-data "
                     "master\n"
                  << "keys, legacy master-server keys, legacy stored-data constants), prints a complete\n"
                  << "keymaterial.conf and writes every private key to <private-key-file> (a new file, mode "
                     "0600).\n";
        return 2;
    }
    const std::string keyPath = argv[1];

    // The key file is created first, so nothing is generated when it cannot be written, and it is written
    // before the key material is printed: public keys without their private keys must not be used.
    const int fd = open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::cerr << "error: cannot create " << keyPath << ": " << std::strerror(errno)
                  << " (the file must not exist yet)\n";
        return 1;
    }
    const auto abandon = [&](const std::string& message) {
        std::cerr << "error: " << message << "\n";
        unlink(keyPath.c_str());
        close(fd);
        return 1;
    };

    auto material = std::make_unique<Material>();
    std::string configuration;
    try {
        for (Root& root : material->roots) GenerateRoot(root);
        for (uint32_t variant = 0; variant < flencrypt::StoredDataMasterKey::VariantCount; ++variant) {
            GenerateMasterKey(material->masterKeys[variant], variant);
        }
        for (LegacyPartnerSet& set : material->legacySets) GenerateLegacyPartnerSet(set);
        material->legacyStoredData.key = RandomBytes(KeyMaterial::LegacyStoredDataKeySize);
        material->legacyStoredData.keySuffix = RandomBytes(KeyMaterial::LegacyStoredDataKeySuffixSize);
        material->legacyStoredData.iv = RandomBytes(KeyMaterial::LegacyStoredDataIVSize);

        configuration = ConfigurationText(*material);
        VerifyThroughKeyMaterial(configuration, *material);
    } catch (const std::exception& exception) {
        return abandon(std::string("creating the key material failed: ") + exception.what());
    }

    std::string privateText;
    try {
        privateText = PrivateKeyText(*material);
    } catch (const std::exception& exception) {
        return abandon(std::string("exporting the private keys failed: ") + exception.what());
    }
    bool written = WriteAll(fd, privateText) && fsync(fd) == 0;
    int writeError = written ? 0 : errno;
    Wipe(privateText);
    material.reset();
    if (close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        std::cerr << "error: writing " << keyPath << " failed: " << std::strerror(writeError) << "\n";
        unlink(keyPath.c_str());
        return 1;
    }

    std::cout << configuration << std::flush;
    if (!std::cout) {
        std::cerr << "error: writing the key material to standard output failed\n";
        return 1;
    }
    std::cerr << "private keys written to " << keyPath << "\n";
    return 0;
}
