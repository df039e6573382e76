#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/CommandTestSupport.h"
#include "Core/Helper/CommandHeader/FilteredParams.h"

namespace {

using flhelper::BCommand;
using fltest::Bytes;
using fltest::ToBytes;

TEST(FilteredParams, SelectedParamsOfTheSourceReplaceOrJoinTheBase) {
    BCommand base(4, 6);
    base.AddParamUInt8(1, 1);
    base.AddParamUInt8(2, 2);
    base.SetTarget(99);

    uint8_t borrowed[] = {0xB0, 0xB1};
    BCommand source(8, 9);
    source.AddParamUInt8(2, 20);
    source.AddParamNoCopy(3, borrowed, sizeof borrowed);
    source.AddEmptyParam(4);
    source.AddParamUInt8(5, 50);

    const BCommand result = flhelper::CreateFromFilteredParams(base, source, {2, 3, 4, 7});
    // Bytes borrowed by the source are the result's own: changing them later does not reach it.
    borrowed[0] = 0xFF;

    EXPECT_EQ(result.GetCommandType(), 4);
    EXPECT_EQ(result.GetCommandClass(), 6);
    EXPECT_EQ(result.GetTarget(), 99u);
    EXPECT_EQ(result.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 4, 254}));
    EXPECT_EQ(ToBytes(result.GetParam(1)), (Bytes{1}));
    EXPECT_EQ(ToBytes(result.GetParam(2)), (Bytes{20}));
    EXPECT_EQ(ToBytes(result.GetParam(3)), (Bytes{0xB0, 0xB1}));
    EXPECT_TRUE(result.HasParam(4));
    EXPECT_EQ(result.GetParamLength(4), 0u);

    // The inputs are unchanged.
    EXPECT_EQ(ToBytes(base.GetParam(2)), (Bytes{2}));
    EXPECT_EQ(base.GetParamCount(), 3u);
}

}  // namespace
