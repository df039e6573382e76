#include <gtest/gtest.h>

#include <vector>

#include "Core/Management/ClientBase/ConferenceAudio.h"

namespace {

using namespace flclientbase;

TEST(ConferenceAudioTest, CombineModeAndAudioValue) {
    struct Case {
        int mode;
        int audio;
        int expected;
    };
    std::vector<Case> cases = {
        {0, 1, 0}, {1, 1, 2}, {2, 1, 3}, {3, 1, 1}, {4, 1, 4}, {-1, 1, 4}, {0, 3, 0}, {1, -1, 2},
    };
    for (const int mode : {-1, 0, 1, 2, 3, 4}) {
        cases.push_back({mode, 0, 0});
        cases.push_back({mode, 2, 1});
    }
    for (const auto& c : cases)
        EXPECT_EQ(CombineConferenceAudioMode(c.mode, c.audio), c.expected) << c.mode << "," << c.audio;
}

TEST(ConferenceAudioTest, CategoryAndModeOfAConferenceValue) {
    struct Case {
        int value;
        int category;
        int mode;
    };
    const std::vector<Case> cases = {
        {-1, 0, 3}, {0, 0, 0}, {1, 2, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 3}, {5, 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetConferenceAudioCategory(c.value), c.category) << c.value;
        EXPECT_EQ(GetConferenceAudioMode(c.value), c.mode) << c.value;
    }
}

}  // namespace
