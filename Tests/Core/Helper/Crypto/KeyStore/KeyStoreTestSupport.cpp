#include "KeyStoreTestSupport.h"

#include <gtest/gtest.h>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Support/TestMasterKeys.h"

namespace fltest {
using flencrypt::KeyMaterial;

void KeyStoreTest::SetUp() {
    CoreRuntime::SetUp();
    KeyMaterial::SetEntriesForTests(TestMasterKeyEntries(2));
}

void KeyStoreTest::ConfigureOnlyMasterKey0() { KeyMaterial::SetEntriesForTests(TestMasterKeyEntries(1)); }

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
