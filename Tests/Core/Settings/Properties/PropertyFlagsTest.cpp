#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Settings/Properties/PropertyChangedBy.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/Properties/RegistryView.h"

namespace {

using flsettings::PropertyFlags;
using flsettings::SettingValue;
namespace Flag = flsettings::PropertyFlag;

constexpr PropertyFlags Upper(uint64_t word) { return word << 32; }

struct KindCase {
    uint64_t upper;
    size_t index;
    SettingValue sample;
};

TEST(PropertyFlags, KindBitsNameEveryAlternative) {
    const std::vector<KindCase> cases = {
        {0x1, SettingValue::IndexDouble, SettingValue(1.5)},
        {0x2, SettingValue::IndexInt32, SettingValue(int32_t{1})},
        {0x4, SettingValue::IndexInt64, SettingValue(int64_t{1})},
        {0x8, SettingValue::IndexString, SettingValue(std::wstring(L"x"))},
        {0x10, SettingValue::IndexBool, SettingValue(true)},
        {0x20, SettingValue::IndexByteArray, SettingValue(flstd::ByteArrayTuple{})},
        {0x42, SettingValue::IndexInt32Vector, SettingValue(std::vector<int32_t>{1})},
        {0x44, SettingValue::IndexInt64Vector, SettingValue(std::vector<int64_t>{1})},
        {0x48, SettingValue::IndexStringVector, SettingValue(std::vector<std::wstring>{L"x"})},
        {0x50, SettingValue::IndexBoolVector, SettingValue(std::vector<bool>{true})},
        {0x60, SettingValue::IndexByteArrayVector, SettingValue(std::vector<flstd::ByteArrayTuple>{})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper);
        const PropertyFlags flags = Upper(c.upper) | 0x40000001;
        EXPECT_EQ(flsettings::ValueIndexOfKind(flags), c.index);
        EXPECT_EQ(flsettings::KindFlagsOf(c.sample), Upper(c.upper));
        EXPECT_TRUE(flsettings::KindMatches(flags, c.sample));
        // The encrypted bit does not change the kind.
        EXPECT_EQ(flsettings::ValueIndexOfKind(flags | Flag::StoredEncrypted), c.index);
        // Every other alternative is another kind.
        for (const auto& other : cases) {
            if (other.index != c.index) {
                EXPECT_FALSE(flsettings::KindMatches(flags, other.sample));
            }
        }
        EXPECT_FALSE(flsettings::KindMatches(flags, SettingValue()));
    }
}

TEST(PropertyFlags, WordsThatNameNoKind) {
    // No kind bit, two scalar bits, the list bit alone, a list of doubles, a list of two kinds.
    for (const uint64_t upper : {0x0ull, 0x80ull, 0x100ull, 0x3ull, 0x18ull, 0x40ull, 0x41ull, 0x4Aull}) {
        SCOPED_TRACE(upper);
        EXPECT_EQ(flsettings::ValueIndexOfKind(Upper(upper) | 0x8), SettingValue::IndexUndefined);
        EXPECT_FALSE(flsettings::KindMatches(Upper(upper), SettingValue(int32_t{0})));
        EXPECT_FALSE(flsettings::KindMatches(Upper(upper), SettingValue()));
    }
    EXPECT_EQ(flsettings::KindFlagsOf(SettingValue()), 0u);
}

TEST(PropertyFlags, WordsOfTheCoreTableSplitIntoKindAndAttributes) {
    struct WordCase {
        PropertyFlags word;
        size_t index;
        PropertyFlags attributes;
        bool synchronised;
        bool remoteable;
    };
    const std::vector<WordCase> cases = {
        {0x20C000046D, SettingValue::IndexByteArray, 0xC000046D, true, false},  // DeviceAuthenticationToken
        {0x240000001, SettingValue::IndexInt32, 0x40000001, false, false},      // ClientID
        {0x840001109, SettingValue::IndexString, 0x40001109, true, false},      // Gatewayname
        {0x1020015109, SettingValue::IndexBool, 0x20015109, true, true},        // Logging
        {0x88000064D, SettingValue::IndexString, 0x8000064D, true, false},      // Version
        {0x1040000008, SettingValue::IndexBool, 0x40000008, true, false},       // Uses_CustomServer
        {0x210001929, SettingValue::IndexInt32, 0x10001929, true, false},       // EnabledProxyAuthMethods
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(flsettings::ValueIndexOfKind(c.word), c.index);
        EXPECT_EQ(flsettings::AttributesOf(c.word), c.attributes);
        EXPECT_EQ(flsettings::IsSynchronised(c.word), c.synchronised);
        EXPECT_EQ(flsettings::IsRemoteable(c.word), c.remoteable);
        EXPECT_FALSE(flsettings::IsStoredEncrypted(c.word));
    }
}

TEST(PropertyFlags, AttributeAndEncryptionBits) {
    // A secret text: 0x88 in the upper half.
    const PropertyFlags secretText = Upper(0x88) | 0x40000001;
    EXPECT_TRUE(flsettings::IsStoredEncrypted(secretText));
    EXPECT_EQ(flsettings::ValueIndexOfKind(secretText), SettingValue::IndexString);
    EXPECT_EQ(flsettings::KindBitsOf(secretText), Flag::KindString);
    EXPECT_TRUE(flsettings::KindMatches(secretText, SettingValue(std::wstring(L"s"))));

    // Remoteable needs both bits.
    EXPECT_FALSE(flsettings::IsRemoteable(0x20000000));
    EXPECT_FALSE(flsettings::IsRemoteable(0x8));
    EXPECT_TRUE(flsettings::IsRemoteable(0x20000008));

    EXPECT_TRUE(flsettings::IsReportedInStatistics(0x8000));
    EXPECT_FALSE(flsettings::IsReportedInStatistics(0x4000));
    EXPECT_TRUE(flsettings::IsOptionsPasswordProtected(0x10000));
    EXPECT_FALSE(flsettings::IsOptionsPasswordProtected(0x8000));
    // Upper-half bits are no attributes.
    EXPECT_EQ(flsettings::AttributesOf(Upper(0xFFFFFFFF)), 0u);
}

TEST(PropertyFlags, ChangeSourceAndRegistryViewValues) {
    EXPECT_EQ(static_cast<int>(flsettings::PropertyChangedBy::User), 0);
    EXPECT_EQ(static_cast<int>(flsettings::PropertyChangedBy::Logic), 1);
    EXPECT_EQ(static_cast<int>(flsettings::RegistryView::Default), 0);
}

}  // namespace
