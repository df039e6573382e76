#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Core/Settings/Configuration/DecisionDataValue.h"

namespace {

using flconfiguration::DecisionDataValue;

TEST(DecisionDataValueTest, FactoriesSetKindAndValue) {
    struct Case {
        const char* name;
        DecisionDataValue value;
        uint8_t kind;
        int32_t number;
        std::string text;
    };
    const Case cases[] = {
        {"integer", DecisionDataValue::FromInt(5), DecisionDataValue::KindInteger, 5, ""},
        {"negative integer", DecisionDataValue::FromInt(-7), DecisionDataValue::KindInteger, -7, ""},
        {"narrow string kept as is", DecisionDataValue::FromString("de_DE"), DecisionDataValue::KindString, 0,
         "de_DE"},
        {"wide string becomes UTF-8", DecisionDataValue::FromWideString(L"\u00e4"),
         DecisionDataValue::KindString, 0, "\xC3\xA4"},
        {"empty wide string is still a string", DecisionDataValue::FromWideString(L""),
         DecisionDataValue::KindString, 0, ""},
        {"clear", DecisionDataValue::Clear(), DecisionDataValue::KindEmpty, 0, ""},
        {"default", DecisionDataValue(), DecisionDataValue::KindEmpty, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.GetKind(), c.kind);
        EXPECT_EQ(c.value.GetInt(), c.number);
        EXPECT_EQ(c.value.GetString(), c.text);
    }
}

TEST(DecisionDataValueTest, ClearReplacesAValue) {
    auto value = DecisionDataValue::FromWideString(L"\u00e4");
    value = DecisionDataValue::Clear();
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(value, DecisionDataValue());
}

}  // namespace
