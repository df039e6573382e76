#include <gtest/gtest.h>

#include <vector>

#include "Core/Helper/Features/StreamFeatures.h"
#include "Core/Helper/Version/Edition.h"
#include "Support/CoreRuntime.h"

namespace {

class StreamFeaturesTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        flversion::SetEditionId(10);
    }
};

TEST_F(StreamFeaturesTest, FeaturesPerStreamType) {
    const std::vector<std::pair<uint32_t, uint64_t>> cases = {
        {0, 0},  {1, 1},  {2, 127},  {3, 1},  {4, 7},  {5, 1},  {6, 1},  {7, 0},
        {8, 1},  {9, 0},  {10, 127}, {11, 1}, {12, 1}, {13, 0}, {14, 1}, {20, 1},
        {26, 1}, {27, 0}, {28, 0},   {29, 1}, {30, 0}, {34, 0}, {35, 0}, {0xFFFFFFFF, 0},
    };
    for (const auto& [type, features] : cases)
        EXPECT_EQ(flhelper::GetSupportedStreamFeatures(type), features) << type;
}

TEST_F(StreamFeaturesTest, VideoFeaturesDoNotDependOnTheEditionHere) {
    for (const uint32_t id : {10u, 11u, 28u, 1u}) {
        flversion::SetEditionId(id);
        EXPECT_EQ(flhelper::GetSupportedStreamFeatures(4), 7u) << id;
    }
}

TEST_F(StreamFeaturesTest, OwnListHasAnEntryPerTypeAndNothingFromThirtyOn) {
    const std::vector<uint64_t> list = flhelper::MakeSupportedStreamFeatureList();
    ASSERT_EQ(list.size(), 35u);
    for (uint32_t type = 0; type < list.size(); ++type) {
        const uint64_t expected = type < 30 ? flhelper::GetSupportedStreamFeatures(type) : 0;
        EXPECT_EQ(list[type], expected) << type;
    }
    EXPECT_EQ(list[2], 127u);
    EXPECT_EQ(list[4], 7u);
    EXPECT_EQ(list[29], 1u);
}

TEST_F(StreamFeaturesTest, PersistentParticipantList) {
    const std::vector<uint64_t> list = flhelper::MakePersistentParticipantStreamFeatureList();
    ASSERT_EQ(list.size(), 35u);
    for (uint32_t type = 0; type < list.size(); ++type) {
        const bool supported = (type >= 1 && type <= 10) || (type >= 14 && type <= 26) || type == 29;
        EXPECT_EQ(list[type], supported ? 1u : 0u) << type;
    }
}

}  // namespace
