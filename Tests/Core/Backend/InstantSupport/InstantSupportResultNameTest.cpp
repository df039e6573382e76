#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "Core/Backend/InstantSupport/InstantSupportResultName.h"
#include "Support/CoreRuntime.h"

namespace {

using flbackend::InstantSupportResultName;

class InstantSupportResultNameTest : public fltest::CoreRuntime {};

TEST_F(InstantSupportResultNameTest, EveryCodeOfTheTable) {
    const char* const expected[] = {
        "CONNECT",
        "BLOCKED",
        "NOROUTE_DatabaseError",
        "NOROUTE_UnknownResult3",
        "NOROUTE_UnknownResult4",
        "NOROUTE_UnknownResult5",
        "NOROUTE_IdNotFound",
        "NOROUTE_UnknownResult7",
        "NOROUTE_TimeoutBlock",
        "NOROUTE_InvalidVersion",
        "NOROUTE_InvalidFlags",
        "NOROUTE_InvalidUserID",
        "NOROUTE_UnknownResult12",
        "NOROUTE_UnknownSupportSessionID",
        "NOROUTE_SessionClosed",
        "NOROUTE_SessionExpired",
        "NOROUTE_InvalidSupporterID",
        "NOROUTE_InvalidCustomerID",
        "NOROUTE_UnknownResult18",
        "NOROUTE_UnknownResult19",
        "NOROUTE_ConditionalAccessRuleProviderNotAvailable",
        "NOROUTE_ConditionalAccessDenied",
        "NOROUTE_ConditionalAccessProviderReturnedError",
        "NOROUTE_ConditionalAccessRuleMissingInACompany",
        "NOROUTE_UnknownResult24",
        "NOROUTE_UnknownResult25",
        "NOROUTE_UnknownResult26",
        "NOROUTE_ConditionalAccessRuleMissingInSourceCompany",
        "NOROUTE_ConditionalAccessRuleMissingInTargetCompany",
    };
    static_assert(std::size(expected) == flbackend::InstantSupportResultMax + 1);
    for (uint32_t code = 0; code < std::size(expected); ++code) {
        EXPECT_EQ(expected[code], InstantSupportResultName(code)) << code;
    }
}

TEST_F(InstantSupportResultNameTest, CodesAboveTheTableAreUnknown) {
    EXPECT_EQ("Unknown result code: 29", InstantSupportResultName(29));
    EXPECT_EQ("Unknown result code: 40", InstantSupportResultName(40));
    EXPECT_EQ("Unknown result code: 4294967295", InstantSupportResultName(0xFFFFFFFFu));
}

}  // namespace
