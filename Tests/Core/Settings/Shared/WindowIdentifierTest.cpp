#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Core/Settings/Shared/WindowIdentifier.h"

namespace {

using flshared::WindowIdentifier;

TEST(WindowIdentifierTest, DefaultIsTheInvalidWindowZero) {
    const WindowIdentifier window;
    EXPECT_EQ(window.GetNumber(), 0u);
    EXPECT_EQ(window, WindowIdentifier(0));
    EXPECT_FALSE(window.IsValid());
    EXPECT_FALSE(WindowIdentifier(~uint64_t{0}).IsValid());
    EXPECT_TRUE(WindowIdentifier(0x1234).IsValid());
}

TEST(WindowIdentifierTest, ComparesByNumberAcrossTheWhole64Bits) {
    const WindowIdentifier high(uint64_t{1} << 40);
    const WindowIdentifier low(7);
    EXPECT_EQ(high.GetNumber(), uint64_t{1} << 40);
    EXPECT_NE(high, low);
    EXPECT_LT(low, high);
    EXPECT_FALSE(high < low);
    EXPECT_EQ(WindowIdentifier(7), low);

    const std::set<WindowIdentifier> windows = {high, low, WindowIdentifier(7), WindowIdentifier(3)};
    std::vector<uint64_t> numbers;
    for (const auto& window : windows) numbers.push_back(window.GetNumber());
    EXPECT_EQ(numbers, (std::vector<uint64_t>{3, 7, uint64_t{1} << 40}));
}

}  // namespace
