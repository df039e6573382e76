#pragma once

#include <functional>
#include <string>

#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Support/CoreRuntime.h"
#include "Support/TestMasterKeys.h"

namespace fltest {

// A CoreRuntime test whose key material holds the test master keys (variant 0 and 1).
class KeyStoreTest : public CoreRuntime {
protected:
    void SetUp() override;

    // Only variant 0 configured.
    static void ConfigureOnlyMasterKey0();
};

// The error of the CryptoException the call throws (a failure is recorded when it throws none).
struct CryptoFailure {
    flencrypt::CryptoError code = flencrypt::CryptoError::UnknownError;
    std::string message;
};
CryptoFailure FailureOf(const std::function<void()>& call);

flstd::ByteArrayWrapper BytesOf(const std::string& text);

}  // namespace fltest
