#include "KeyStoreTestSupport.h"

#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <gtest/gtest.h>

#include <map>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"

namespace fltest {
namespace {

using flencrypt::KeyMaterial;

std::map<std::string, std::string> MasterKeyEntries(unsigned variants) {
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

}  // namespace

const CryptoPP::InvertibleRSAFunction& TestMasterKey(unsigned variant) {
    static const auto* keys = [] {
        CryptoPP::AutoSeededRandomPool pool;
        auto* pair = new CryptoPP::InvertibleRSAFunction[2];
        for (int i = 0; i < 2; ++i) pair[i].Initialize(pool, 1024, CryptoPP::Integer(65537L));
        return pair;
    }();
    return keys[variant];
}

void KeyStoreTest::SetUp() {
    CoreRuntime::SetUp();
    KeyMaterial::SetEntriesForTests(MasterKeyEntries(2));
}

void KeyStoreTest::ConfigureOnlyMasterKey0() { KeyMaterial::SetEntriesForTests(MasterKeyEntries(1)); }

CryptoFailure FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const flencrypt::CryptoException& error) {
        return {error.GetErrorCode(), error.what()};
    }
    ADD_FAILURE() << "no CryptoException";
    return {};
}

flstd::ByteArrayWrapper BytesOf(const std::string& text) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace fltest
