// Packed keys from storage or a peer: the key-type reader, the factory that rebuilds cipher keys (RSA with
// validation, AES with cipher mode, ChaCha20-Poly1305) and the constructors of the other packed key kinds.
// What is accepted must export to a form that imports to the same key.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAESCipherMode.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyChacha20Poly1305.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyFactory.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/KeyType.h"
#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "FuzzInput.h"

namespace {

bool SameBytes(const flstd::ByteArrayWrapper& a, const flstd::ByteArrayWrapper& b) {
    if (a.GetLength() != b.GetLength()) return false;
    return a.GetLength() == 0 || std::memcmp(a.GetData(), b.GetData(), a.GetLength()) == 0;
}

// Export, import the export, export again: the two exports are the same bytes.
template <typename Import>
void CheckExportIsStable(const flencrypt::ICryptoKey& key, Import&& import) {
    const flstd::ByteArrayWrapper exported = key.ExportKey();
    if (exported.IsEmpty()) return;
    const auto again = import(exported);
    FL_FUZZ_CHECK(again->GetKeyType() == key.GetKeyType());
    FL_FUZZ_CHECK(again->IsDecryptionKey() == key.IsDecryptionKey());
    FL_FUZZ_CHECK(SameBytes(again->ExportKey(), exported));
    (void)key.ExportPublicKey();
}

template <typename Key>
void TryConstructor(const flstd::ByteArrayWrapper& packed) {
    try {
        const auto key = std::make_shared<Key>(packed);
        (void)key->GetKeySize();
        CheckExportIsStable(
            *key, [](const flstd::ByteArrayWrapper& bytes) { return std::make_shared<Key>(bytes); });
    } catch (const flencrypt::CryptoException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const flstd::ByteArrayWrapper packed(data, size);
    try {
        (void)flencrypt::KeyTypeName(flencrypt::StoredDataKey::ReadKeyType(packed));
    } catch (const flencrypt::CryptoException&) {
        FL_FUZZ_CHECK(size < flencrypt::StoredDataKey::kHeaderSize);
    }

    try {
        const auto key = flencrypt::CryptoKeyFactory::ImportKey(packed);
        (void)key->GetKeySize();
        (void)key->IsSymmetric();
        (void)key->IsWrappingKey();
        CheckExportIsStable(*key, [](const flstd::ByteArrayWrapper& bytes) {
            return flencrypt::CryptoKeyFactory::ImportKey(bytes);
        });
    } catch (const flencrypt::CryptoException&) {
    }

    TryConstructor<flencrypt::CryptoKeyAES>(packed);
    TryConstructor<flencrypt::CryptoKeyAESCipherMode>(packed);
    TryConstructor<flencrypt::CryptoKeyChacha20Poly1305>(packed);
    TryConstructor<flencrypt::CryptoKeyMAC>(packed);
    return 0;
}
