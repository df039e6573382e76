#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Helper/Version/Edition.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flversion;

class EditionTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ResetEditionIdForTests();
    }
    void TearDown() override {
        ResetEditionIdForTests();
        CoreRuntime::TearDown();
    }
};

struct Predicate {
    const char* name;
    bool (*function)();
    std::set<uint32_t> ids;
};

const std::vector<Predicate>& Predicates() {
    static const std::vector<Predicate> predicates = {
        {"IsEditionSet1_5_6_24", &IsEditionSet1_5_6_24, {1, 5, 6, 24}},
        {"IsHostEdition", &IsHostEdition, {4, 12, 27, 36}},
        {"IsIoTHostEdition", &IsIoTHostEdition, {36}},
        {"IsSpontaneousSupportEdition", &IsSpontaneousSupportEdition, {2, 3}},
        {"IsMeetingJoinEdition", &IsMeetingJoinEdition, {10, 11, 20}},
        {"IsGathraEdition", &IsGathraEdition, {28}},
        {"IsTessaroEdition", &IsTessaroEdition, {29}},
        {"IsCustomizedEdition", &IsCustomizedEdition, {3, 11, 12, 24}},
        {"IsNoInstallEdition", &IsNoInstallEdition, {2, 3, 5, 6, 10, 11}},
        {"IsEditionSet1_4_12_24_26_28_29_36",
         &IsEditionSet1_4_12_24_26_28_29_36,
         {1, 4, 12, 24, 26, 28, 29, 36}},
        {"IsEditionSet20_21_23_25_27", &IsEditionSet20_21_23_25_27, {20, 21, 23, 25, 27}},
        {"IsEditionId21Or27", &IsEditionId21Or27, {21, 27}},
        {"IsEditionId5", &IsEditionId5, {5}},
        {"IsEditionId9", &IsEditionId9, {9}},
        {"IsEditionId13", &IsEditionId13, {13}},
        {"IsEditionId16", &IsEditionId16, {16}},
        {"IsEditionId21", &IsEditionId21, {21}},
        {"IsEditionId23", &IsEditionId23, {23}},
        {"IsEditionId25", &IsEditionId25, {25}},
        {"IsEditionId26", &IsEditionId26, {26}},
        {"IsEditionId27", &IsEditionId27, {27}},
        {"IsEditionId30", &IsEditionId30, {30}},
        {"IsEditionId32", &IsEditionId32, {32}},
        {"IsEditionId33", &IsEditionId33, {33}},
        {"IsEditionId34", &IsEditionId34, {34}},
        {"IsEditionId35", &IsEditionId35, {35}},
    };
    return predicates;
}

TEST_F(EditionTest, ZeroDoesNotReplaceASetId) {
    SetEditionId(10);
    SetEditionId(0);
    EXPECT_EQ(10u, GetEditionId());
    EXPECT_TRUE(IsEditionIdSet());

    SetEditionId(28);
    EXPECT_EQ(28u, GetEditionId());
    EXPECT_EQ(28u, GetCurrentEditionId());
    EXPECT_TRUE(IsGathraEdition());
    EXPECT_FALSE(IsMeetingJoinEdition());
}

TEST_F(EditionTest, ZeroOnAnEmptySlotMarksTheIdAsSet) {
    SetEditionId(0);
    EXPECT_TRUE(IsEditionIdSet());
    EXPECT_EQ(0u, GetEditionId());
    EXPECT_EQ(L"Unknown", GetEditionCode());

    SetEditionId(11);
    EXPECT_EQ(11u, GetEditionId());

    ResetEditionIdForTests();
    EXPECT_FALSE(IsEditionIdSet());
    EXPECT_EQ(0u, GetEditionId());
}

TEST_F(EditionTest, WithoutAnIdEverythingAnswersAsUnset) {
    EXPECT_FALSE(IsEditionIdSet());
    EXPECT_EQ(0u, GetEditionId());
    EXPECT_EQ(0u, GetCurrentEditionId());
    EXPECT_EQ(L"Unknown", GetEditionCode());
    for (const Predicate& predicate : Predicates()) {
        EXPECT_FALSE(predicate.function()) << predicate.name;
    }
    // Rules defined as the negation of a predicate hold while no id is set.
    EXPECT_TRUE(EditionRule04());
    EXPECT_TRUE(EditionRule09());
    EXPECT_TRUE(EditionRule31());
    EXPECT_TRUE(EditionRule14());
    EXPECT_TRUE(EditionRule06());
    EXPECT_TRUE(EditionRule82());
    EXPECT_FALSE(EditionRule03());
    EXPECT_FALSE(EditionRule11());
}

TEST_F(EditionTest, PredicatesAnswerExactlyForTheirIds) {
    for (uint32_t id = 1; id <= 40; ++id) {
        SetEditionId(id);
        for (const Predicate& predicate : Predicates()) {
            EXPECT_EQ(predicate.ids.count(id) == 1, predicate.function())
                << predicate.name << " under id " << id;
        }
    }
}

TEST_F(EditionTest, IdTestsLookAtTheGivenIdOnly) {
    SetEditionId(28);
    for (uint32_t id = 0; id <= 40; ++id) {
        EXPECT_EQ(id == 2 || id == 3, IsSpontaneousSupportEditionId(id)) << id;
        EXPECT_EQ(id == 10 || id == 11 || id == 20, IsMeetingJoinEditionId(id)) << id;
        EXPECT_EQ(id == 34, IsEditionIdValue34(id)) << id;
    }
}

TEST_F(EditionTest, EditionCodes) {
    EXPECT_EQ(L"Unknown", GetEditionCodeOf(0));
    EXPECT_EQ(L"BK", GetEditionCodeOf(10));
    EXPECT_EQ(L"BK", GetEditionCodeOf(20));
    EXPECT_EQ(L"BKC", GetEditionCodeOf(11));
    EXPECT_EQ(L"", GetEditionCodeOf(28));

    SetEditionId(10);
    EXPECT_EQ(L"BK", GetEditionCode());
    SetEditionId(20);
    EXPECT_EQ(L"BK", GetEditionCode());
    SetEditionId(11);
    EXPECT_EQ(L"BKC", GetEditionCode());
}

// The editions this program runs as switch exactly these rules on.
TEST_F(EditionTest, RulesOfTheMeetingJoinEditions) {
    std::set<int> expected = {1, 2, 4, 5, 10, 11, 13, 58, 59, 61, 62, 64, 66, 68, 69, 76, 81, 93, 101};
    for (int n = 40; n <= 51; ++n) expected.insert(n);
    for (int n = 53; n <= 56; ++n) expected.insert(n);
    for (int n = 72; n <= 74; ++n) expected.insert(n);
    for (int n = 85; n <= 91; ++n) expected.insert(n);

    for (uint32_t id : {10u, 11u}) {
        SetEditionId(id);
        const auto& rules = GetEditionRules();
        for (int n = 1; n <= EditionRuleCount; ++n) {
            EXPECT_EQ(expected.count(n) == 1, rules[static_cast<size_t>(n - 1)]())
                << "rule " << n << " id " << id;
        }
    }
}

// Rules under other editions, checked one by one against their definitions.
TEST_F(EditionTest, RulesUnderOtherEditions) {
    struct Case {
        uint32_t id;
        int rule;
        bool expected;
    };
    const Case cases[] = {
        // the meeting-brand edition
        {28, 3, true},
        {28, 70, true},
        {28, 71, true},
        {28, 100, true},
        {28, 4, false},
        {28, 86, false},
        {28, 6, false},
        {28, 83, false},
        {28, 7, true},
        {28, 8, true},
        {28, 17, true},
        {28, 31, false},
        {28, 74, true},
        {28, 81, true},
        {28, 94, true},
        {28, 9, true},
        {28, 14, true},
        {28, 11, false},
        {28, 76, false},
        {28, 82, false},
        // spontaneous support
        {2, 16, true},
        {2, 14, false},
        {2, 6, false},
        {2, 31, false},
        {2, 21, true},
        {2, 18, true},
        {2, 8, true},
        {2, 11, false},
        {2, 9, true},
        {2, 13, false},
        {2, 75, true},
        {2, 94, true},
        {3, 76, true},
        {3, 81, false},
        {3, 17, false},
        // host editions
        {4, 21, true},
        {4, 11, true},
        {4, 6, true},
        {4, 31, true},
        {4, 97, true},
        {4, 98, true},
        {4, 14, true},
        {4, 16, false},
        {4, 74, true},
        {4, 77, true},
        {4, 15, false},
        {36, 79, true},
        {27, 98, true},
        {12, 8, true},
        {4, 3, false},
        // set 1_5_6_24
        {1, 15, true},
        {1, 7, true},
        {1, 20, true},
        {1, 38, true},
        {1, 32, true},
        {1, 82, true},
        {1, 6, true},
        {1, 75, true},
        {24, 17, true},
        {5, 19, true},
        {6, 94, true},
        {1, 24, false},
        {1, 102, false},
        {1, 1, true},
        // single ids that some rules name
        {33, 13, true},
        {33, 31, false},
        {33, 6, true},
        {25, 13, true},
        {23, 7, true},
        {23, 20, true},
        {23, 32, true},
        {23, 75, true},
        {23, 8, false},
        {16, 32, true},
        {29, 32, true},
        {29, 97, true},
        {29, 98, false},
        {27, 97, true},
        {21, 31, true},
        {21, 98, false},
        // the other meeting-join id behaves as 10 and 11
        {20, 13, true},
        {20, 9, false},
        {20, 95, false},
        {20, 31, false},
        {20, 76, true},
    };
    for (const Case& c : cases) {
        ResetEditionIdForTests();
        SetEditionId(c.id);
        EXPECT_EQ(c.expected, EditionRule(c.rule)) << "rule " << c.rule << " id " << c.id;
    }
}

TEST_F(EditionTest, RulesByNumberMatchTheNamedFunctions) {
    SetEditionId(28);
    const auto& rules = GetEditionRules();
    EXPECT_EQ(&EditionRule01, rules[0]);
    EXPECT_EQ(&EditionRule31, rules[30]);
    EXPECT_EQ(&EditionRule102, rules[101]);
    EXPECT_EQ(EditionRule03(), EditionRule(3));
    EXPECT_EQ(EditionRule83(), EditionRule23());

    EXPECT_THROW(EditionRule(0), std::out_of_range);
    EXPECT_THROW(EditionRule(EditionRuleCount + 1), std::out_of_range);
}

}  // namespace
