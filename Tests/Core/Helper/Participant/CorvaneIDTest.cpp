#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "Core/Helper/Participant/CorvaneID.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::CorvaneID;

class CorvaneIDTest : public fltest::CoreRuntime {};

TEST_F(CorvaneIDTest, HoldsTheUnsignedPartnerNumber) {
    EXPECT_EQ(0u, CorvaneID().GetValue());
    EXPECT_FALSE(CorvaneID().IsSet());
    const CorvaneID id(4000000000u);
    EXPECT_TRUE(id.IsSet());
    EXPECT_EQ(4000000000u, id.GetValue());
    EXPECT_EQ(L"4000000000", id.ToString());

    std::wostringstream stream;
    stream << CorvaneID(28);
    EXPECT_EQ(L"28", stream.str());
}

TEST_F(CorvaneIDTest, ComparesByNumber) {
    EXPECT_EQ(CorvaneID(5), CorvaneID(5));
    EXPECT_NE(CorvaneID(5), CorvaneID(6));
    EXPECT_LT(CorvaneID(5), CorvaneID(4000000000u));
    std::map<CorvaneID, int> byId = {{CorvaneID(9), 1}, {CorvaneID(3), 2}};
    EXPECT_EQ(CorvaneID(3), byId.begin()->first);
}

}  // namespace
