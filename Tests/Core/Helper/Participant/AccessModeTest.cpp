#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "Core/Helper/Participant/AccessMode.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::CheckAccessMode;
using flhelper::CompareAccessFlags;

class AccessModeTest : public fltest::CoreRuntime {};

// (required, offered, expected)
using Case = std::tuple<uint32_t, uint32_t, bool>;

TEST_F(AccessModeTest, CompareAccessFlagsRules) {
    const std::vector<Case> cases = {
        {0, 0, true},          {0x40, 0, false},     {0x40, 0x40, true},   {0x40, 0x44, true},
        {0x400, 0, true},                             // the offer lacks 0x40
        {0x400, 0x40, false},  {0x400, 0x440, true},  // 0x40 and 0x400 offered
        {0x200, 0x8, true},    {0x200, 0x0, true},    // an empty offer satisfies the graded modes
        {0x200, 0x400, false},  // a stronger mode offered; 0x400 has neither bit 2 nor 4
        {0x200, 0x402, true},   // ... but the lenient last rule takes bit 2
        {0x200, 0x40, false},   // 0x40 is no admitted bit of 0x200
        {0x100, 0x200, false},  // excluded, last rule: no bit 2 or 4
        {0x100, 0x100, true},  {0x80, 0x80, true},   {0x80, 0x100, false}, {0x20, 0x20, true},
        {0x20, 0x80, false},   {0x10, 0x10, true},   {0x10, 0x20, false},  {0x08, 0x08, true},
        {0x08, 0x10, false},   {0x01, 0x01, true},   {0x01, 0x08, false},  {0x01, 0x0, true},
        {0x02, 0x0, false},  // no graded mode requested, not both 0
        {0x02, 0x04, true},    {0x0, 0x1, false},    {0x0, 0x2, true},
    };
    for (const auto& [required, offered, expected] : cases) {
        EXPECT_EQ(expected, CompareAccessFlags(required, offered)) << std::hex << required << " " << offered;
    }
}

TEST_F(AccessModeTest, CheckAccessModeRules) {
    const std::vector<Case> cases = {
        {0, 0, true},        {0x10, 0x10, true},
        {0x10, 0x50, true},   // R lacks 0x40: the participant's 0x40 is left out of the comparison
        {0x50, 0x10, false},  // R has 0x40: compared as it is
        {0x50, 0x50, true},  {0x10, 0x20, false},
        {0x10, 0x22, true},   // unequal, but bit 2 set
        {0x10, 0x04, true},   // unequal, but bit 4 set
        {0x10, 0x40, false},  // 0x40 left out gives 0, unequal
        {0x00, 0x40, true},   // 0x40 left out gives 0, equal
    };
    for (const auto& [required, participant, expected] : cases) {
        EXPECT_EQ(expected, CheckAccessMode(required, participant))
            << std::hex << required << " " << participant;
    }
}

}  // namespace
