#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Helper/CryptoErrors/BuddyDataException.h"
#include "Core/Helper/CryptoErrors/CEncryptionError.h"
#include "Core/Helper/CryptoErrors/CertificateException.h"
#include "Core/Helper/CryptoErrors/CryptoErrorCategory.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/CryptoErrors/SecureNetworkException.h"

namespace {

using flencrypt::CryptoError;

TEST(CryptoErrorCategoryTest, NameAndMessages) {
    const auto& category = flencrypt::GetCryptoErrorCategory();
    EXPECT_STREQ(category.name(), "Crypto");

    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Unknown error in Crypto"}, {1, "Key not found"},     {4, "Data key used for import/export"},
        {10, "Not a Master key"},       {14, "Format error"},     {15, "Entropy error"},
        {16, "unknown error 16"},       {-1, "unknown error -1"}, {2147483647, "unknown error 2147483647"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(category.message(value), text) << value;
}

TEST(CryptoErrorCategoryTest, EveryValueHasItsOwnMessage) {
    const auto& category = flencrypt::GetCryptoErrorCategory();
    std::vector<std::string> seen;
    for (int value = 0; value <= 15; ++value) {
        const std::string text = category.message(value);
        EXPECT_EQ(text.find("unknown error"), std::string::npos) << value;
        for (const std::string& other : seen) EXPECT_NE(text, other) << value;
        seen.push_back(text);
    }
}

TEST(CryptoErrorCategoryTest, ErrorCodesReferToTheOneCategory) {
    const boost::system::error_code ok = flencrypt::MakeCryptoErrorCode(CryptoError::UnknownError);
    const boost::system::error_code entropy = flencrypt::MakeCryptoErrorCode(CryptoError::EntropyError);
    EXPECT_EQ(&entropy.category(), &flencrypt::GetCryptoErrorCategory());
    EXPECT_EQ(entropy.value(), 15);
    EXPECT_EQ(entropy.message(), "Entropy error");
    // The library's default failure test: every value but 0 fails.
    EXPECT_TRUE(entropy.failed());
    EXPECT_FALSE(ok.failed());
    EXPECT_EQ(flencrypt::MakeCryptoErrorCode(CryptoError::InvalidKey),
              flencrypt::MakeCryptoErrorCode(CryptoError::InvalidKey));
}

TEST(CryptoExceptionTest, CarriesItsCodeAndTheBaseCodeFive) {
    const flencrypt::CryptoException error("bad key material", CryptoError::InvalidKey);
    EXPECT_EQ(error.GetErrorCode(), CryptoError::InvalidKey);
    EXPECT_EQ(static_cast<int32_t>(error.GetErrorCode()), 3);
    EXPECT_EQ(static_cast<const flstd::CException&>(error).GetErrorCode(), 5);
    EXPECT_STREQ(error.what(), "bad key material");
}

TEST(CryptoExceptionTest, EveryTypeHasBaseCodeFiveAndItsReason) {
    const flencrypt::BuddyDataException buddy("buddy", flencrypt::BuddyDataException::KeyNotPresent);
    const flencrypt::CertificateException certificate("cert", flencrypt::CertificateException::SigningFailed);
    const flencrypt::SecureNetworkException network("net");
    const flhelper::CEncryptionError plain("plain");
    EXPECT_EQ(buddy.GetReason(), 2);
    EXPECT_EQ(certificate.GetReason(), 2);
    for (const flstd::CException* error :
         std::vector<const flstd::CException*>{&buddy, &certificate, &network, &plain}) {
        EXPECT_EQ(error->GetErrorCode(), 5) << error->what();
    }
    EXPECT_STREQ(network.what(), "net");
}

TEST(CryptoExceptionTest, EncryptionErrorHandlerCatchesEveryDerivedType) {
    const std::vector<std::function<void()>> throwers = {
        [] { throw flencrypt::CryptoException("crypto", CryptoError::SignError); },
        [] { throw flencrypt::SecureNetworkException("secure network"); },
        [] { throw flencrypt::BuddyDataException("buddy data", 1); },
        [] { throw flencrypt::CertificateException("certificate", 1); },
    };
    const std::vector<std::string> expected = {"crypto", "secure network", "buddy data", "certificate"};
    for (size_t i = 0; i < throwers.size(); ++i) {
        std::string caught;
        try {
            throwers[i]();
        } catch (const flhelper::CEncryptionError& error) {
            caught = error.what();
        }
        EXPECT_EQ(caught, expected[i]);
    }
}

}  // namespace
