#include "Support/TestMasterKeys.h"

#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"

namespace fltest {

const CryptoPP::InvertibleRSAFunction& TestMasterKey(unsigned variant) {
    static const auto* keys = [] {
        CryptoPP::AutoSeededRandomPool pool;
        auto* pair = new CryptoPP::InvertibleRSAFunction[2];
        for (int i = 0; i < 2; ++i) pair[i].Initialize(pool, 1024, CryptoPP::Integer(65537L));
        return pair;
    }();
    return keys[variant];
}

std::map<std::string, std::string> TestMasterKeyEntries(unsigned variants) {
    using flencrypt::KeyMaterial;
    std::map<std::string, std::string> entries;
    for (unsigned variant = 0; variant < variants; ++variant) {
        const auto& key = TestMasterKey(variant);
        entries[KeyMaterial::StoredDataMasterKeyModulusName(variant)] =
            CryptoPP::IntToString(key.GetModulus(), 10);
        entries[KeyMaterial::StoredDataMasterKeyExponentName(variant)] =
            CryptoPP::IntToString(key.GetPublicExponent(), 10);
    }
    return entries;
}

}  // namespace fltest
