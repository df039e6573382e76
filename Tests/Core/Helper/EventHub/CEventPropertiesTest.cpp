#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/EventHub/CEventProperties.h"
#include "Core/Helper/EventHub/CEventValue.h"
#include "Core/Helper/EventHub/IEventValue.h"

namespace {

using flshared::CEventProperties;
using flshared::EventValueMap;

TEST(CEventPropertiesTest, EachSetterStoresAValueOfItsKind) {
    const auto properties = EventValueMap::Init();
    ASSERT_TRUE(properties);
    EXPECT_EQ(0u, properties->Size());
    EXPECT_TRUE(properties->SetBool(1, true));
    EXPECT_TRUE(properties->SetInt(2, -7));
    EXPECT_TRUE(properties->SetInt64(3, INT64_C(0x123456789)));
    EXPECT_TRUE(properties->SetString(5, L"text"));
    EXPECT_TRUE(properties->SetUInt(8, 4000000000u));

    struct Case {
        int id;
        int kind;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 5}, Case{8, 8}}) {
        SCOPED_TRACE(c.id);
        const auto value = properties->GetValue(c.id);
        ASSERT_TRUE(value);
        EXPECT_EQ(c.kind, value->GetKind());
        EXPECT_TRUE(properties->Contains(c.id));
    }
    EXPECT_TRUE(properties->GetBool(1));
    EXPECT_EQ(-7, properties->GetInt(2));
    EXPECT_EQ(INT64_C(0x123456789), properties->GetInt64(3));
    EXPECT_EQ(L"text", properties->GetString(5));
    EXPECT_EQ(4000000000u, properties->GetUInt(8));
    EXPECT_EQ(
        L"text",
        std::dynamic_pointer_cast<const flshared::CEventValueString>(properties->GetValue(5))->GetValue());
}

// A getter answers only for a value of its own kind; every other kind, and a missing id, gives 0.
TEST(CEventPropertiesTest, GettersOfAnotherKindOrAMissingIdGiveZero) {
    CEventProperties properties;
    properties.SetString(10, L"42");
    properties.SetInt(11, 42);
    properties.SetUInt(12, 42u);
    properties.SetInt64(13, 42);
    properties.SetBool(14, true);

    EXPECT_EQ(0, properties.GetInt(10));
    EXPECT_EQ(0, properties.GetInt(99));
    EXPECT_FALSE(properties.Contains(99));
    EXPECT_FALSE(properties.GetValue(99));
    EXPECT_EQ(0, properties.GetInt(12));
    EXPECT_EQ(0, properties.GetInt(13));
    EXPECT_EQ(0, properties.GetInt(14));
    EXPECT_EQ(0, properties.GetInt64(11));
    EXPECT_EQ(0u, properties.GetUInt(11));
    EXPECT_FALSE(properties.GetBool(11));
    EXPECT_EQ(L"", properties.GetString(11));
}

TEST(CEventPropertiesTest, StoringTwiceKeepsTheSecondValueAlsoOfAnotherKind) {
    CEventProperties properties;
    properties.SetInt(1000, 1);
    properties.SetInt(1000, 2);
    EXPECT_EQ(2, properties.GetInt(1000));

    properties.SetString(1000, L"now a text");
    EXPECT_EQ(0, properties.GetInt(1000));
    EXPECT_EQ(L"now a text", properties.GetString(1000));
    EXPECT_EQ(1u, properties.Size());
}

TEST(CEventPropertiesTest, SetPicksTheKindFromTheValueType) {
    CEventProperties properties;
    properties.Set(1, true);
    properties.Set(2, int32_t{-3});
    properties.Set(3, int64_t{-4});
    properties.Set(4, uint32_t{5});
    properties.Set(5, L"wide");
    properties.Set(6, std::wstring(L"string"));

    EXPECT_EQ(flshared::IEventValue::KindBool, properties.GetValue(1)->GetKind());
    EXPECT_EQ(-3, properties.GetInt(2));
    EXPECT_EQ(-4, properties.GetInt64(3));
    EXPECT_EQ(5u, properties.GetUInt(4));
    EXPECT_EQ(L"wide", properties.GetString(5));
    EXPECT_EQ(L"string", properties.GetString(6));
}

}  // namespace
