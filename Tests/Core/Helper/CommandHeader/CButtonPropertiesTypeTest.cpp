#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/CommandTestSupport.h"
#include "Core/Helper/CommandHeader/CButtonPropertiesType.h"

namespace {

using flhelper::CButtonPropertiesType;
using Button = CButtonPropertiesType::ButtonProperties;
using fltest::Bytes;
using fltest::ToByteArray;

const Bytes kOkButton{0x01, 0,    0,    0,    0x02, 0,    0,    0,    0x03, 0, 0, 0,
                      0x02, 0x00, 0x4F, 0x00, 0x4B, 0x00, 0x00, 0x00, 0x04, 0, 0, 0};

Button Read(const Bytes& bytes) { return CButtonPropertiesType::ReadButtonProperties(ToByteArray(bytes)); }

TEST(CButtonPropertiesType, ReadsAllFieldsInOrder) {
    const Button button = Read(kOkButton);
    EXPECT_EQ(button.buttonId, 1u);
    EXPECT_EQ(button.secondValue, 2u);
    EXPECT_EQ(button.actionType, 3u);
    EXPECT_EQ(button.text, L"OK");
    EXPECT_EQ(button.actionParameter, L"");
    EXPECT_EQ(button.timeoutSeconds, 4u);
}

TEST(CButtonPropertiesType, FieldsTheBytesDoNotCoverStayEmpty) {
    Button onlyId;
    onlyId.buttonId = 1;
    EXPECT_EQ(Read({0x01, 0, 0, 0, 0x02, 0}), onlyId);
    EXPECT_EQ(Read({}), Button());

    // A text whose count reaches past the end is not read, nor anything after it.
    Button cutText;
    cutText.buttonId = 1;
    cutText.secondValue = 2;
    cutText.actionType = CButtonPropertiesType::ButtonAction_OpenUrl;
    EXPECT_EQ(Read({1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 5, 0, 'a', 0, 'b', 0}), cutText);

    // Everything but the time-out.
    Bytes noTimeout(kOkButton.begin(), kOkButton.end() - 1);
    Button withoutTimeout = Read(kOkButton);
    withoutTimeout.timeoutSeconds = 0;
    EXPECT_EQ(Read(noTimeout), withoutTimeout);
}

TEST(CButtonPropertiesType, EachCodeUnitIsOneCharacter) {
    const Button button =
        Read({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0x3D, 0xD8, 0x00, 0xDE, 1, 0, 'x', 0});
    EXPECT_EQ(button.text, (std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}));
    EXPECT_EQ(button.actionParameter, L"x");
}

TEST(CButtonPropertiesType, ReadsTheElementsOfAButtonList) {
    Bytes list{static_cast<uint8_t>(kOkButton.size()), 0, 0, 0};
    list.insert(list.end(), kOkButton.begin(), kOkButton.end());
    list.insert(list.end(), {6, 0, 0, 0, 0x02, 0, 0, 0, 0x09, 0});
    const auto [buttons, consumed] = flhelper::ByteArrayHelper::ByteArrayTupleToVector<Button>(
        ToByteArray(list), [](const flstd::ByteArrayWrapper& element) {
            return CButtonPropertiesType::ReadButtonProperties(element);
        });
    EXPECT_EQ(consumed, list.size());
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], Read(kOkButton));
    EXPECT_EQ(buttons[1].buttonId, 2u);
    EXPECT_EQ(buttons[1].secondValue, 0u);
}

}  // namespace
