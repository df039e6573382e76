// The text form of the revocations and floors: what is a record, what is skipped, and that records only rise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Settings/CustomConfiguration/CustomConfigurationState.h"

namespace {

using flcustomizable::CustomConfigurationState;

TEST(CustomConfigurationStateTest, ParsesRecordsAndSkipsEverythingElse) {
    struct Case {
        const char* name;
        std::string text;
        // The records kept, in the canonical form.
        std::string kept;
        size_t skipped;
    };
    const std::vector<Case> cases = {
        {"empty", "", "", 0},
        {"floor and revocation", "AB12:5:0\nAB12:3:1\n", "AB12:5:0\nAB12:3:1\n", 0},
        {"no final line break", "AB12:5:0", "AB12:5:0\n", 0},
        {"empty lines", "\n\nAB12:5:0\n\n", "AB12:5:0\n", 0},
        {"IDs sorted, floor first", "CD34:1:1\nAB12:2:1\nAB12:7:0\n", "AB12:7:0\nAB12:2:1\nCD34:1:1\n", 0},
        {"the higher of two", "AB12:5:0\nAB12:9:0\nAB12:2:0\n", "AB12:9:0\n", 0},
        {"negative and extreme revisions", "AB12:-2147483648:1\nCD34:2147483647:0\n",
         "AB12:-2147483648:1\nCD34:2147483647:0\n", 0},
        {"revision beyond 32 bits", "AB12:2147483648:0\n", "", 1},
        {"flag other than 0 or 1", "AB12:5:2\nAB12:5:\nAB12:5:10\n", "", 3},
        {"invalid IDs", "../x:5:0\n:5:0\nA-B:5:0\n" + std::string(33, 'A') + ":5:0\n", "", 4},
        {"not numbers", "AB12:x:0\nAB12::0\nAB12:+5:0\nAB12: 5:0\nAB12:05:0\nAB12:-0:0\nAB12:-:0\n", "", 7},
        {"stray characters", "AB12:5:0 \nAB12:5:0\r\n AB12:5:0\nAB12:5:0:1\nAB12:5\nAB12\n", "", 6},
        {"NUL inside a line", std::string("AB12:5:0\0\nCD34:1:0\n", 19), "CD34:1:0\n", 1},
        {"over-long line", std::string(200, '0') + "\nAB12:1:0\n", "AB12:1:0\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t skipped = 99;
        const CustomConfigurationState state = CustomConfigurationState::Parse(c.text, &skipped);
        EXPECT_EQ(c.kept, state.Format());
        EXPECT_EQ(c.skipped, skipped);
        // The canonical form reads back as the same state.
        EXPECT_EQ(state, CustomConfigurationState::Parse(state.Format()));
    }
}

TEST(CustomConfigurationStateTest, RecordsOnlyRiseAndKeepFloorsApartFromRevocations) {
    CustomConfigurationState state;
    EXPECT_TRUE(state.RecordInstalled("AB12", 5));
    EXPECT_FALSE(state.RecordInstalled("AB12", 4));
    EXPECT_FALSE(state.RecordInstalled("AB12", 5));
    EXPECT_TRUE(state.RecordRevoked("AB12", 3));
    EXPECT_FALSE(state.RecordRevoked("a/b", 3));
    EXPECT_EQ(std::optional<int32_t>(5), state.Floor("AB12"));
    EXPECT_EQ(std::optional<int32_t>(3), state.RevokedRevision("AB12"));
    EXPECT_TRUE(state.IsBelowFloor("AB12", 4));
    EXPECT_FALSE(state.IsBelowFloor("AB12", 5));
    EXPECT_TRUE(state.IsRevoked("AB12", 3));
    EXPECT_FALSE(state.IsRevoked("AB12", 4));
    EXPECT_FALSE(state.IsRevoked("CD34", 0));
    EXPECT_FALSE(state.IsBelowFloor("CD34", -5));

    CustomConfigurationState other;
    other.RecordInstalled("AB12", 2);
    other.RecordRevoked("AB12", 6);
    other.RecordInstalled("CD34", 1);
    state.Merge(other);
    EXPECT_EQ("AB12:5:0\nAB12:6:1\nCD34:1:0\n", state.Format());
}

}  // namespace
