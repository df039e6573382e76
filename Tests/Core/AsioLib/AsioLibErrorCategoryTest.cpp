#include <gtest/gtest.h>

#include <string>

#include "Core/AsioLib/AsioLibErrorCategory.h"

namespace {

using flasiolib::GetAsioLibErrorCategory;

TEST(AsioLibErrorCategory, NameAndMessages) {
    const auto& category = GetAsioLibErrorCategory();
    EXPECT_STREQ(category.name(), "AsioLib");
    const char* const expected[] = {
        "RemoteSession is already ending",
        "Connection is already stopping",
        "Connection is already closing",
        "Connection SendQueue limit reached",
        "Final CCommand is already in SendQueue",
        "Ack handler not supported because CCommand V2 is not supported",
        "Wrong MagicCode",
        "Length too long",
        "Offset too short",
        "Offset too long",
        "Wrong state",
        "Not enough data",
        "No RemoteSession available",
        "No GatewaySession available",
        "Carrier missing",
        "Unknown AsioLib-Error: 16",
        "Connection missing",
    };
    for (int value = 1; value <= 17; ++value) {
        EXPECT_EQ(category.message(value), expected[value - 1]) << value;
    }
}

TEST(AsioLibErrorCategory, ValuesWithoutATextOfTheirOwn) {
    const auto& category = GetAsioLibErrorCategory();
    EXPECT_EQ(category.message(0), "Unknown AsioLib-Error: 0");
    EXPECT_EQ(category.message(18), "Unknown AsioLib-Error: 18");
    EXPECT_EQ(category.message(-3), "Unknown AsioLib-Error: -3");
}

TEST(AsioLibErrorCategory, EnumValuesBecomeCodesOfTheOneCategory) {
    const boost::system::error_code code = flasiolib::error::WrongMagicCode;
    EXPECT_EQ(code.value(), 7);
    EXPECT_EQ(&code.category(), &GetAsioLibErrorCategory());
    EXPECT_TRUE(code.failed());
    EXPECT_EQ(code.message(), "Wrong MagicCode");
    EXPECT_EQ(code, flasiolib::error::make_error_code(flasiolib::error::WrongMagicCode));
    EXPECT_NE(code, boost::system::error_code(7, boost::system::generic_category()));
}

}  // namespace
