// Key-material files ("Name = Value" lines): the parser accepts a file whole or refuses it; accepted
// entries have plain names and values without control characters, and every typed getter reads them
// without failing (decimal keys, hex blobs of fixed size, Base64 certificates).

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using flencrypt::KeyMaterial;
    flfuzz::FuzzInput input(data, size);
    const std::string text = input.TakeRestAsString();
    std::string error;
    auto entries = KeyMaterial::ParseEntries(text, error);
    if (!entries) {
        FL_FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const auto& [name, value] : *entries) {
        FL_FUZZ_CHECK(!name.empty() && !value.empty());
        FL_FUZZ_CHECK(name.find_first_of(" \t=#\r\n") == std::string::npos);
        for (const char c : value) FL_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 || c == '\t');
    }
    KeyMaterial::SetEntriesForTests(std::move(*entries));
    for (uint32_t variant = 0; variant < 3; ++variant) {
        if (const auto key = KeyMaterial::GetStoredDataMasterKey(variant)) {
            FL_FUZZ_CHECK(!key->modulus.empty() && !key->exponent.empty());
        }
    }
    for (const bool testSet : {false, true}) {
        (void)KeyMaterial::GetRootCertificate(testSet);
        for (const uint32_t index :
             {KeyMaterial::LegacyPartnerEncryptionKeyIndex, KeyMaterial::LegacyPartnerSignatureKeyIndex}) {
            if (const auto blob = KeyMaterial::GetLegacyPartnerKeyBlob(index, testSet)) {
                FL_FUZZ_CHECK(blob->size() == KeyMaterial::LegacyPartnerKeyBlobSize);
            }
        }
    }
    if (const auto key = KeyMaterial::GetLegacyStoredDataKey()) {
        FL_FUZZ_CHECK(key->size() == KeyMaterial::LegacyStoredDataKeySize);
    }
    if (const auto suffix = KeyMaterial::GetLegacyStoredDataKeySuffix()) {
        FL_FUZZ_CHECK(suffix->size() == KeyMaterial::LegacyStoredDataKeySuffixSize);
    }
    if (const auto iv = KeyMaterial::GetLegacyStoredDataIV()) {
        FL_FUZZ_CHECK(iv->size() == KeyMaterial::LegacyStoredDataIVSize);
    }
    return 0;
}
