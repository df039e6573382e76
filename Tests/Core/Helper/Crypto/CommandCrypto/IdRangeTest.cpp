#include <gtest/gtest.h>

#include <vector>

#include "Core/Helper/Crypto/CommandCrypto/IdRange.h"

namespace {

using flsecurenetwork::ContainsInAnyRange;
using flsecurenetwork::IdRange;

TEST(IdRangeTest, BoundsAreInclusive) {
    const std::vector<IdRange> single = {{5, 5}};
    EXPECT_TRUE(ContainsInAnyRange(single, 5));
    EXPECT_FALSE(ContainsInAnyRange(single, 4));
    EXPECT_FALSE(ContainsInAnyRange(single, 6));

    EXPECT_FALSE(ContainsInAnyRange({}, 0));
    EXPECT_FALSE(ContainsInAnyRange({}, 5));

    const std::vector<IdRange> several = {{10, 20}, {100, 0xFFFFFFFF}, {0, 0}};
    for (const uint32_t inside : {0u, 10u, 15u, 20u, 100u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(ContainsInAnyRange(several, inside)) << inside;
    }
    for (const uint32_t outside : {1u, 9u, 21u, 99u}) {
        EXPECT_FALSE(ContainsInAnyRange(several, outside)) << outside;
    }
    // A range whose bounds are swapped contains nothing.
    EXPECT_FALSE((IdRange{7, 3}).Contains(5));
}

}  // namespace
