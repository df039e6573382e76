#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/SecureNetwork/Interface/Context.h"
#include "Core/SecureNetwork/Interface/ContextKey.h"
#include "Core/SecureNetwork/Interface/SecureNetworkContextKeys.h"
#include "Core/SecureNetwork/Interface/SecureNetworkData.h"

namespace {

using flsecurenetwork::Context;
using flsecurenetwork::ContextKey;

TEST(ContextTest, ValuesAreFoundOnlyUnderTheirOwnKey) {
    const ContextKey<unsigned int> first;
    const ContextKey<unsigned int> second;
    EXPECT_NE(first.GetId(), second.GetId());
    EXPECT_NE(first.GetId(), flsecurenetwork::SendTimeoutKey.GetId());

    Context context;
    Context::Set(context, first, 7u);
    EXPECT_TRUE(Context::Contains(context, first));
    EXPECT_FALSE(Context::Contains(context, second));
    EXPECT_EQ(7u, Context::Get(context, first));

    Context::Set(context, first, 8u);
    EXPECT_EQ(8u, Context::Get(context, first)) << "a second Set replaces the value";
    EXPECT_EQ(1u, context.Size());

    try {
        Context::Get(context, second);
        FAIL() << "an absent key throws";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ("map::at:  key not found", error.what());
    }
}

TEST(ContextTest, ACopyIsIndependentOfItsOriginal) {
    Context original;
    Context::Set(original, flsecurenetwork::SendTimeoutKey, boost::posix_time::milliseconds(1500));
    Context copy = original;
    Context::Set(copy, flsecurenetwork::SendTimeoutKey, boost::posix_time::seconds(3));
    EXPECT_EQ(boost::posix_time::milliseconds(1500), Context::Get(original, flsecurenetwork::SendTimeoutKey));
    EXPECT_EQ(boost::posix_time::seconds(3), Context::Get(copy, flsecurenetwork::SendTimeoutKey));
}

TEST(ContextTest, ValuesPrintAndCompareWithinTheirType) {
    const auto duration = std::make_shared<Context::Value<boost::posix_time::time_duration>>(
        boost::posix_time::milliseconds(1500));
    std::ostringstream text;
    duration->Print(text);
    EXPECT_EQ("00:00:01.500000", text.str());

    const auto number = std::make_shared<Context::Value<unsigned int>>(5u);
    EXPECT_TRUE(number->Equals(std::make_shared<Context::Value<unsigned int>>(5u)));
    EXPECT_FALSE(number->Equals(std::make_shared<Context::Value<unsigned int>>(6u)));
    EXPECT_FALSE(number->Equals(duration)) << "a value of another type is never equal";
    EXPECT_FALSE(number->Equals(nullptr));
}

TEST(SecureNetworkDataTest, StartsEmptyOrWithItsIdsAndCommand) {
    const flsecurenetwork::SecureNetworkData empty;
    EXPECT_EQ(0u, empty.senderId);
    EXPECT_EQ(0u, empty.targetId);
    EXPECT_EQ(0u, empty.serialNumber);
    EXPECT_EQ(flhelper::BCommand(), empty.command);
    EXPECT_EQ(nullptr, empty.acknowledgement);

    const flhelper::BCommand command(3, 20);
    const flsecurenetwork::SecureNetworkData data(1, 2, command);
    EXPECT_EQ(1u, data.senderId);
    EXPECT_EQ(2u, data.targetId);
    EXPECT_EQ(command, data.command);
}

}  // namespace
