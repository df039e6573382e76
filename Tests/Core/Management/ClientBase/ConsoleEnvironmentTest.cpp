#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Core/Management/ClientBase/ConsoleEnvironment.h"

namespace {

using flclientbase::GetConsoleEnvironmentLabel;

TEST(ConsoleEnvironmentTest, FifteenDistinctLabelsWithTheProductionLabelFirst) {
    EXPECT_EQ(GetConsoleEnvironmentLabel(0), L"");
    std::set<std::wstring> labels;
    for (unsigned index = 0; index <= 14; ++index) {
        const std::wstring label = GetConsoleEnvironmentLabel(index);
        if (index > 0) {
            EXPECT_FALSE(label.empty()) << index;
        }
        labels.insert(label);
    }
    EXPECT_EQ(labels.size(), 15u);
    EXPECT_EQ(GetConsoleEnvironmentLabel(3), L"-dev3");
}

TEST(ConsoleEnvironmentTest, AnIndexAbove14GivesAnEmptyLabel) {
    for (const unsigned index : {15u, 20u, 0xFFFFFFFFu})
        EXPECT_EQ(GetConsoleEnvironmentLabel(index), L"") << index;
}

}  // namespace

namespace {

TEST(ConsoleEnvironmentTest, EnvironmentLabelIsTheConsoleTable) {
    for (unsigned index = 0; index <= 15; ++index) {
        EXPECT_EQ(flclientbase::GetEnvironmentLabel(index), GetConsoleEnvironmentLabel(index)) << index;
    }
    EXPECT_EQ(flclientbase::GetEnvironmentLabel(15), L"");
}

}  // namespace
