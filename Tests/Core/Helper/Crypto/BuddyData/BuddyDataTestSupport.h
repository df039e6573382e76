#pragma once

#include <functional>
#include <string>

#include "Core/Helper/CryptoErrors/BuddyDataException.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Support/CoreRuntime.h"
#include "Support/TestMasterKeys.h"

namespace fltest {

// The outputs of one BuddyDataEncryption::CreateAccountKeys call, made once per program and password.
struct TestAccount {
    std::wstring password;
    flstd::ByteArrayWrapper publicKey;
    flstd::ByteArrayWrapper wrappedAccountKey;
    flstd::ByteArrayWrapper firstDataKey;
    flstd::ByteArrayWrapper escrowKey;
    flstd::ByteArrayWrapper secondDataKey;
};
// Account "alice" escrows to well-known key 1, account "bob" to well-known key 0.
const TestAccount& Alice();
const TestAccount& Bob();

// A packed public RSA wrapping key (1024 bits), made once per program.
const flstd::ByteArrayWrapper& ForeignPublicKey();

// A CoreRuntime test whose key material holds the test master keys.
class BuddyDataTest : public CoreRuntime {
protected:
    void SetUp() override;
};

// Message and reason of the BuddyDataException the call throws (a failure is recorded when it throws none).
struct BuddyFailure {
    int32_t reason = 0;
    std::string message;
};
BuddyFailure BuddyFailureOf(const std::function<void()>& call);

flstd::ByteArrayWrapper BytesOf(const std::string& text);

}  // namespace fltest
