#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/Settings/SettingValue/SettingValueKind.h"

namespace {

using flsettings::SettingValue;
namespace Kind = flsettings::SettingValueKind;

flstd::ByteArrayTuple Bytes(std::vector<uint8_t> bytes) {
    if (bytes.empty()) return {0, nullptr};
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return {bytes.size(), buffer};
}

TEST(SettingValue, DefaultIsUndefinedAndEqualToUndefined) {
    const SettingValue value;
    EXPECT_TRUE(value.IsUndefined());
    EXPECT_EQ(value.index(), SettingValue::IndexUndefined);
    EXPECT_EQ(value, SettingValue(std::monostate{}));
    EXPECT_NE(value, SettingValue(int32_t{0}));
}

TEST(SettingValue, ConstructionPicksTheIntendedAlternative) {
    EXPECT_EQ(SettingValue(int32_t{5}).index(), SettingValue::IndexInt32);
    EXPECT_EQ(SettingValue(std::wstring(L"a")).index(), SettingValue::IndexString);
    EXPECT_EQ(SettingValue(true).index(), SettingValue::IndexBool);
    EXPECT_EQ(SettingValue(Bytes({1})).index(), SettingValue::IndexByteArray);
    EXPECT_EQ(SettingValue(std::vector<int32_t>{1}).index(), SettingValue::IndexInt32Vector);
    EXPECT_EQ(SettingValue(std::vector<std::wstring>{L"x"}).index(), SettingValue::IndexStringVector);
    EXPECT_EQ(SettingValue(std::vector<bool>{true}).index(), SettingValue::IndexBoolVector);
    EXPECT_EQ(SettingValue(int64_t{5}).index(), SettingValue::IndexInt64);
    EXPECT_EQ(SettingValue(std::vector<flstd::ByteArrayTuple>{}).index(), SettingValue::IndexByteArrayVector);
    EXPECT_EQ(SettingValue(std::vector<int64_t>{}).index(), SettingValue::IndexInt64Vector);
    EXPECT_EQ(SettingValue(2.5).index(), SettingValue::IndexDouble);

    // std::variant operations work on the value.
    const SettingValue text(std::wstring(L"abc"));
    EXPECT_TRUE(std::holds_alternative<std::wstring>(text));
    EXPECT_EQ(std::get<std::wstring>(text), L"abc");
    EXPECT_EQ(std::visit([](const auto& v) { return sizeof(v) > 0; }, text), true);
}

TEST(SettingValue, ByteArraysCompareByContent) {
    const SettingValue a(Bytes({1, 2, 3}));
    const SettingValue sameBytesOtherBuffer(Bytes({1, 2, 3}));
    const SettingValue otherBytes(Bytes({1, 2, 4}));
    const SettingValue shorter(Bytes({1, 2}));
    EXPECT_EQ(a, sameBytesOtherBuffer);
    EXPECT_NE(a, otherBytes);
    EXPECT_NE(a, shorter);

    // An empty array equals one that claims a length but holds no buffer.
    EXPECT_EQ(SettingValue(Bytes({})), SettingValue(flstd::ByteArrayTuple{4, nullptr}));

    const SettingValue list(std::vector<flstd::ByteArrayTuple>{Bytes({1}), Bytes({2, 3})});
    EXPECT_EQ(list, SettingValue(std::vector<flstd::ByteArrayTuple>{Bytes({1}), Bytes({2, 3})}));
    EXPECT_NE(list, SettingValue(std::vector<flstd::ByteArrayTuple>{Bytes({1}), Bytes({2, 4})}));
    EXPECT_NE(list, SettingValue(std::vector<flstd::ByteArrayTuple>{Bytes({1})}));
}

TEST(SettingValue, OtherAlternativesCompareByValueAndKind) {
    EXPECT_EQ(SettingValue(int32_t{7}), SettingValue(int32_t{7}));
    EXPECT_NE(SettingValue(int32_t{7}), SettingValue(int32_t{8}));
    // The same number in another alternative is another value.
    EXPECT_NE(SettingValue(int32_t{7}), SettingValue(int64_t{7}));
    EXPECT_NE(SettingValue(std::vector<int32_t>{}), SettingValue(std::vector<int64_t>{}));
    EXPECT_EQ(SettingValue(std::vector<std::wstring>{L"a", L"b"}),
              SettingValue(std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_NE(SettingValue(std::vector<bool>{true}), SettingValue(std::vector<bool>{false}));
    EXPECT_EQ(SettingValue(0.5), SettingValue(0.5));

    // Vectors of values and containers of them use the same comparison.
    std::vector<SettingValue> first{SettingValue(Bytes({9})), SettingValue(true)};
    std::vector<SettingValue> second{SettingValue(Bytes({9})), SettingValue(true)};
    EXPECT_EQ(first, second);
}

TEST(SettingValue, DestroyReleasesWhatTheValueHoldsAndLeavesItUndefined) {
    const flstd::ByteArrayTuple bytes = Bytes({1, 2, 3});
    SettingValue value(bytes);
    EXPECT_EQ(bytes.second.use_count(), 2);
    value.Destroy();
    EXPECT_TRUE(value.IsUndefined());
    EXPECT_EQ(bytes.second.use_count(), 1);

    SettingValue list(std::vector<flstd::ByteArrayTuple>{bytes, bytes});
    EXPECT_EQ(bytes.second.use_count(), 3);
    list.Destroy();
    EXPECT_EQ(bytes.second.use_count(), 1);
    EXPECT_EQ(list, SettingValue());

    // Destroying an undefined value is harmless, and the value can be used again.
    list.Destroy();
    list = int32_t{4};
    EXPECT_EQ(list, SettingValue(int32_t{4}));

    {
        const SettingValue scoped(bytes);
        EXPECT_EQ(bytes.second.use_count(), 2);
    }
    EXPECT_EQ(bytes.second.use_count(), 1);
}

TEST(SettingValueKind, TagsHaveExactlyTheBitsOfTheAlternative) {
    EXPECT_EQ(Kind::KindTagOf(SettingValue()), 0u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(0.0)), 0x100000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(int32_t{0})), 0x200000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(int64_t{0})), 0x400000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(std::wstring())), 0x800000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(false)), 0x1000000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(Bytes({}))), 0x2000000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(std::vector<std::wstring>{})), 0x4800000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(std::vector<int32_t>{})), 0x4200000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(std::vector<bool>{})), 0x5000000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(std::vector<int64_t>{})), 0x4400000000u);
    EXPECT_EQ(Kind::KindTagOf(SettingValue(std::vector<flstd::ByteArrayTuple>{})), 0x6000000000u);
}

}  // namespace
