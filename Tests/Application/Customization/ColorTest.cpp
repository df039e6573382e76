#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Application/Customization/Color.h"

namespace {

using flapplication::Color;

TEST(ColorTest, ReadsBlueGreenRedHexText) {
    struct Case {
        std::wstring text;
        std::optional<Color> expected;
    };
    const std::vector<Case> cases = {
        {L"0000FF", Color(255, 0, 0)}, {L"00ff00", Color(0, 255, 0)},
        {L"FF0000", Color(0, 0, 255)}, {L"102030", Color(0x30, 0x20, 0x10)},
        {L"", std::nullopt},           {L"0000F", std::nullopt},
        {L"0000FF0", std::nullopt},    {L"#0000FF", std::nullopt},
        {L"00 0FF", std::nullopt},     {L"GG0000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHexBGRString(c.text), c.expected) << c.text.size();
}

}  // namespace
