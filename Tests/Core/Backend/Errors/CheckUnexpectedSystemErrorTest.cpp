#include <gtest/gtest.h>

#include <boost/system/error_code.hpp>

#include "Core/Backend/Errors/CheckUnexpectedSystemError.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using CheckUnexpectedSystemErrorTest = fltest::CoreRuntime;

TEST_F(CheckUnexpectedSystemErrorTest, SetErrorIsLoggedWithValueAndMessage) {
    fltest::LogCapture log;
    EXPECT_TRUE(flbackend::CheckUnexpectedSystemError(boost::system::error_code(), L"Ctx"));
    EXPECT_TRUE(
        flbackend::CheckUnexpectedSystemError(flsecurenetwork::MakeSecureNetworkErrorCode(0), L"Ctx"));
    EXPECT_TRUE(log.Text().empty());
    EXPECT_FALSE(
        flbackend::CheckUnexpectedSystemError(flsecurenetwork::MakeSecureNetworkErrorCode(8), L"Ctx"));
    EXPECT_TRUE(log.Contains(300, L"Ctx: unexpected system error 8 (Timeout)"));
}

}  // namespace
