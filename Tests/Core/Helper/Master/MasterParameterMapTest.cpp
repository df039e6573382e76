#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Master/MasterParameterMap.h"
#include "Core/Helper/Std/CException.h"

namespace {

using flhelper::MasterParameterMap;

TEST(MasterParameterMapTest, EmptyMapGivesEmptyText) {
    MasterParameterMap map;
    EXPECT_TRUE(map.IsDirty());
    EXPECT_EQ(map.ToQueryString(), L"");
    EXPECT_FALSE(map.IsDirty());
    EXPECT_TRUE(map.GetData().empty());
    EXPECT_EQ(map.GetDataLength(), 0u);
}

TEST(MasterParameterMapTest, KeysAreLowerCasedAndTheFirstValueStaysWithoutOverwrite) {
    MasterParameterMap map;
    map.SetParameter(L"Zeta", L"first", false);
    map.SetParameter(L"zeta", L"second", false);
    EXPECT_EQ(map.ToQueryString(), L"zeta=first");

    // A refused value leaves the cached text valid.
    map.SetParameter(L"ZETA", L"third", false);
    EXPECT_FALSE(map.IsDirty());

    map.SetParameter(L"ZeTa", L"fourth", true);
    EXPECT_TRUE(map.IsDirty());
    EXPECT_EQ(map.ToQueryString(), L"zeta=fourth");
}

TEST(MasterParameterMapTest, OnlyAsciiLettersAreLowerCased) {
    MasterParameterMap map;
    map.SetParameter(L"K\u00C4Y1_-", L"v", false);
    EXPECT_EQ(map.ToQueryString(), L"k\u00C4y1_-=v");
}

TEST(MasterParameterMapTest, AmpersandsInValuesBecomeUnderscores) {
    MasterParameterMap map;
    map.SetParameter(L"name", L"a&b", false);
    map.SetParameter(L"list", L"&x&&y&", false);
    // Only "&" is neutralised: "=" and other characters pass unchanged.
    map.SetParameter(L"eq", L"a=b c", false);
    EXPECT_EQ(map.ToQueryString(), L"eq=a=b c&list=_x__y_&name=a_b");
}

TEST(MasterParameterMapTest, EntriesAreJoinedInKeyOrderWhateverTheOrderOfSetting) {
    MasterParameterMap map;
    map.SetParameter(L"zeta", L"3", false);
    map.SetParameter(L"alpha", L"1", false);
    map.SetParameter(L"mid", L"2", false);
    EXPECT_EQ(map.ToQueryString(), L"alpha=1&mid=2&zeta=3");

    // Order by code value: digits and "_" sort before lower-case letters, empty values still get "=".
    map.SetParameter(L"_a", L"", false);
    map.SetParameter(L"9", L"x", false);
    EXPECT_EQ(map.ToQueryString(), L"9=x&_a=&alpha=1&mid=2&zeta=3");
}

TEST(MasterParameterMapTest, SecondQueryStringComesFromTheCache) {
    MasterParameterMap map;
    map.SetParameter(L"a", L"1", false);
    const std::wstring first = map.ToQueryString();
    EXPECT_FALSE(map.IsDirty());
    EXPECT_EQ(map.ToQueryString(), first);
    EXPECT_FALSE(map.IsDirty());

    map.SetParameter(L"b", L"2", false);
    EXPECT_TRUE(map.IsDirty());
    EXPECT_EQ(map.ToQueryString(), L"a=1&b=2");
}

TEST(MasterParameterMapTest, NumberParametersUseDecimalAndNeverOverwrite) {
    MasterParameterMap map;
    map.SetNumberParameter(L"Big", UINT64_MAX);
    map.SetNumberParameter(L"zero", 0);
    map.SetNumberParameter(L"big", 5);
    EXPECT_EQ(map.ToQueryString(), L"big=18446744073709551615&zero=0");
}

TEST(MasterParameterMapTest, CopiesAreIndependent) {
    MasterParameterMap original;
    original.SetParameter(L"a", L"1", false);
    original.SetData({1, 2, 3});
    const std::wstring text = original.ToQueryString();

    MasterParameterMap copy(original);
    EXPECT_FALSE(copy.IsDirty());
    EXPECT_EQ(copy.ToQueryString(), text);
    EXPECT_EQ(copy.GetData(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_NE(copy.GetData().data(), original.GetData().data());

    copy.SetParameter(L"b", L"2", false);
    copy.SetData({9});
    EXPECT_EQ(original.ToQueryString(), L"a=1");
    EXPECT_EQ(original.GetDataLength(), 3u);

    MasterParameterMap assigned;
    assigned.SetParameter(L"gone", L"x", false);
    assigned.CopyFrom(copy);
    EXPECT_EQ(assigned.ToQueryString(), L"a=1&b=2");
    EXPECT_EQ(assigned.GetData(), (std::vector<uint8_t>{9}));
    assigned = original;
    EXPECT_EQ(assigned.ToQueryString(), L"a=1");
}

}  // namespace
