#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/Features/SupportedFeatures.h"
#include "Core/Helper/Version/Edition.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::SupportedFeatureSet;

class SupportedFeaturesTest : public fltest::CoreRuntime {};

// No edition, then every edition id from 1 to 40.
std::vector<std::optional<uint32_t>> Editions() {
    std::vector<std::optional<uint32_t>> editions = {std::nullopt};
    for (uint32_t id = 1; id <= 40; ++id) editions.push_back(id);
    return editions;
}

void UseEdition(const std::optional<uint32_t>& edition) {
    flversion::ResetEditionIdForTests();
    if (edition) flversion::SetEditionId(*edition);
}

TEST_F(SupportedFeaturesTest, SetSupportedFeatureIgnoresIndicesBeyondTheSet) {
    SupportedFeatureSet set;
    flhelper::SetSupportedFeature(set, 59, true);
    flhelper::SetSupportedFeature(set, 1000, true);
    EXPECT_TRUE(set.none());

    flhelper::SetSupportedFeature(set, 58, true);
    EXPECT_EQ(set.count(), 1u);
    EXPECT_EQ(flhelper::SupportedFeatureWord2(set), 1u << 27);
    EXPECT_EQ(flhelper::SupportedFeatureWord1(set), 0u);

    flhelper::SetSupportedFeature(set, 0, true);
    flhelper::SetSupportedFeature(set, 30, true);
    flhelper::SetSupportedFeature(set, 31, true);
    EXPECT_EQ(flhelper::SupportedFeatureWord1(set), 0x40000001u);
    EXPECT_EQ(flhelper::SupportedFeatureWord2(set), 0x08000001u);

    flhelper::SetSupportedFeature(set, 58, false);
    flhelper::SetSupportedFeature(set, 59, false);
    EXPECT_EQ(flhelper::SupportedFeatureWord2(set), 1u);
}

TEST_F(SupportedFeaturesTest, MasksSplitTheIndicesBetweenTheWords) {
    const std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> cases = {
        {0, 1u, 0u},        {4, 0x10u, 0u}, {30, 0x40000000u, 0u}, {31, 0u, 1u},         {44, 0u, 1u << 13},
        {58, 0u, 1u << 27}, {59, 0u, 0u},   {64, 0u, 0u},          {0xFFFFFFFF, 0u, 0u},
    };
    for (const auto& [index, mask1, mask2] : cases) {
        EXPECT_EQ(flhelper::SupportedFeatureMask1(index), mask1) << index;
        EXPECT_EQ(flhelper::SupportedFeatureMask2(index), mask2) << index;
    }
}

TEST_F(SupportedFeaturesTest, FixedFeaturesWhateverTheEdition) {
    const uint32_t always1 = (1u << 7) | (1u << 9) | (1u << 11) | (1u << 17) | (1u << 18) | (1u << 23);
    const uint32_t always2 = (1u << 13) | (1u << 22);  // 44 and 53
    // 1, 5, 10, 15, 19, 20, 27 and the unnamed 4 and 28; 54 and 58.
    const uint32_t never1 = (1u << 1) | (1u << 4) | (1u << 5) | (1u << 10) | (1u << 15) | (1u << 19) |
                            (1u << 20) | (1u << 27) | (1u << 28);
    const uint32_t never2 = (1u << 23) | (1u << 27);
    for (const auto& edition : Editions()) {
        UseEdition(edition);
        const uint32_t word1 = flhelper::GetSupportedFeatures1();
        const uint32_t word2 = flhelper::GetSupportedFeatures2();
        const std::string label = edition ? std::to_string(*edition) : "none";
        EXPECT_EQ(word1 & always1, always1) << label;
        EXPECT_EQ(word2 & always2, always2) << label;
        EXPECT_EQ(word1 & never1, 0u) << label;
        EXPECT_EQ(word2 & never2, 0u) << label;
        // Bit 31 of the first word and bits 28 to 31 of the second carry no feature.
        EXPECT_EQ(word1 & 0x80000000u, 0u) << label;
        EXPECT_EQ(word2 & 0xF0000000u, 0u) << label;
        // The words are the set's bits.
        const SupportedFeatureSet set = flhelper::BuildSupportedFeatures();
        EXPECT_EQ(flhelper::SupportedFeatureWord1(set), word1) << label;
        EXPECT_EQ(flhelper::SupportedFeatureWord2(set), word2) << label;
    }
}

TEST_F(SupportedFeaturesTest, WordsOfTheMeetingJoinEditions) {
    // Features 2, 3, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 21, 22, 23, 30 and 34, 36, 44, 53.
    for (const uint32_t id : {10u, 11u, 20u}) {
        UseEdition(id);
        EXPECT_EQ(flhelper::GetSupportedFeatures1(), 0x40E77B8Cu) << id;
        EXPECT_EQ(flhelper::GetSupportedFeatures2(), 0x00402028u) << id;
    }
}

TEST_F(SupportedFeaturesTest, WordsOfTheMeetingBrandEdition) {
    // Against the meeting-join edition: chat with account (0), chat (6), send file (29), better chat (42)
    // and audio call (50) on; remote control (14) off.
    UseEdition(28);
    EXPECT_EQ(flhelper::GetSupportedFeatures1(), 0x60E73BCDu);
    EXPECT_EQ(flhelper::GetSupportedFeatures2(), 0x00482828u);
}

TEST_F(SupportedFeaturesTest, WordsWithoutEdition) {
    // Rules defined as negations of edition predicates hold while no edition is set.
    EXPECT_EQ(flhelper::GetSupportedFeatures1(), 0x43E76BCCu);
    EXPECT_EQ(flhelper::GetSupportedFeatures2(), 0x00413ABBu);
}

TEST_F(SupportedFeaturesTest, NamesOfTheTable) {
    const auto& names = flhelper::GetSupportedFeatureNames();
    EXPECT_EQ(names[0], "SF_ChatWithAccount");
    EXPECT_EQ(names[30], "SF_NoIncomingRemoteControl");
    EXPECT_EQ(names[31], "SF2_BasicMonitoring");
    EXPECT_EQ(names[43], "SF2_ManagedDeviceZuveRazozu");
    EXPECT_EQ(names[58], "SF2_BuddyListOverSecureNetwork");
    EXPECT_EQ(flhelper::SupportedFeatureName(flhelper::SF2_SharedGroupsReshare), "SF2_SharedGroupsReshare");
    EXPECT_EQ(flhelper::SupportedFeatureName(4), "");
    EXPECT_EQ(flhelper::SupportedFeatureName(28), "");
    EXPECT_EQ(flhelper::SupportedFeatureName(59), "");

    // Named indices have distinct names, with the prefix of their word.
    std::set<std::string_view> seen;
    for (uint32_t index = 0; index < flhelper::kSupportedFeatureCount; ++index) {
        if (index == 4 || index == 28) continue;
        const std::string_view name = names[index];
        EXPECT_TRUE(seen.insert(name).second) << index;
        EXPECT_EQ(name.substr(0, index < 31 ? 3 : 4), index < 31 ? "SF_" : "SF2_") << index;
    }
}

}  // namespace
