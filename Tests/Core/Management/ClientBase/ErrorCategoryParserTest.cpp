#include <gtest/gtest.h>

#include <boost/system/error_code.hpp>
#include <string>
#include <vector>

#include "Core/Helper/ErrorCategories/AntiMalwareErrorCategory.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Management/ClientBase/ErrorCategoryParser.h"
#include "Core/SecureNetwork/Interface/AsyncMessagingErrorCategory.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"
#include "Core/SecureNetwork/Interface/SecureNetworkTransportErrorCategory.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientbase::CategoryParseError;
using flclientbase::ParseErrorCategory;

class ErrorCategoryParserTest : public fltest::CoreRuntime {};

TEST_F(ErrorCategoryParserTest, KnownNamesGiveTheirCategory) {
    struct Case {
        const char* name;
        const boost::system::error_category* category;
    };
    const std::vector<Case> cases = {
        {"AsyncMessaging", &flsecurenetwork::GetAsyncMessagingErrorCategory()},
        {"SecureNetwork", &flsecurenetwork::GetSecureNetworkErrorCategory()},
        {"SecureNetworkTransport", &flsecurenetwork::GetSecureNetworkTransportErrorCategory()},
        {"RCommand", &flrcmd::GetRCommandErrorCategory()},
        {"system", &boost::system::system_category()},
        {"generic", &boost::system::generic_category()},
    };
    for (const auto& c : cases) {
        const auto code = ParseErrorCategory(c.name, 3);
        EXPECT_EQ(&code.category(), c.category) << c.name;
        EXPECT_EQ(code.value(), 3) << c.name;
    }
    EXPECT_EQ(ParseErrorCategory("SecureNetworkTransport", 2).message(), "Wrong Packet Type");
    EXPECT_EQ(ParseErrorCategory("AsyncMessaging", 3).message(), "unknown error");
    EXPECT_FALSE(ParseErrorCategory("SecureNetwork", 0).failed());
}

TEST_F(ErrorCategoryParserTest, UnknownNamesThrowWithTheName) {
    for (const std::string name : {"nope", "SYSTEM", "System", "", "securenetwork"}) {
        try {
            ParseErrorCategory(name, 1);
            ADD_FAILURE() << "no throw for " << name;
        } catch (const CategoryParseError& error) {
            EXPECT_EQ(std::string(error.what()), "Unknown error_category " + name);
        }
    }
}

TEST_F(ErrorCategoryParserTest, EditionBoundCategoriesFollowTheirRules) {
    bool managedHeld = false;
    bool managedNot = false;
    for (uint32_t edition = 1; edition <= 40; ++edition) {
        flversion::SetEditionId(edition);
        if (flversion::EditionRule82()) {
            managedHeld = true;
            EXPECT_EQ(&ParseErrorCategory("ManagedDevice", 5).category(),
                      &flhelper::DeviceManagement::GetErrorCategory());
        } else {
            managedNot = true;
            EXPECT_THROW(ParseErrorCategory("ManagedDevice", 5), CategoryParseError) << edition;
        }
        if (flversion::EditionRule83()) {
            EXPECT_EQ(&ParseErrorCategory("AntiMalware", 5).category(),
                      &flantimalware::GetAntiMalwareErrorCategory());
        } else {
            EXPECT_THROW(ParseErrorCategory("AntiMalware", 5), CategoryParseError) << edition;
        }
    }
    // Both sides of the managed-device rule were exercised.
    EXPECT_TRUE(managedHeld);
    EXPECT_TRUE(managedNot);
}

}  // namespace
