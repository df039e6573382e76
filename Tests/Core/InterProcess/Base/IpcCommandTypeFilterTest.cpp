#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Core/InterProcess/Base/IpcCommandTypeFilter.h"

namespace {

using flshared::IpcCommandTypeFilter;

struct FilterCase {
    const char* name;
    std::vector<uint8_t> listed;
    std::set<uint8_t> expected;
};

class IpcCommandTypeFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(IpcCommandTypeFilterTest, KeepsEachListedTypeOnceAtPriorityFour) {
    const IpcCommandTypeFilter filter(GetParam().listed);
    EXPECT_EQ(filter.GetPriority(), 4);
    EXPECT_EQ(filter.GetCommandTypes(), GetParam().expected);

    // As a handler's command map uses it.
    std::map<int32_t, std::set<uint8_t>> priorities;
    priorities.insert(filter);
    EXPECT_EQ(priorities, (std::map<int32_t, std::set<uint8_t>>{{4, GetParam().expected}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, IpcCommandTypeFilterTest,
                         ::testing::Values(FilterCase{"Empty", {}, {}},
                                           FilterCase{"Repeated", {3, 3, 1}, {1, 3}},
                                           FilterCase{"Extremes", {255, 0}, {0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
