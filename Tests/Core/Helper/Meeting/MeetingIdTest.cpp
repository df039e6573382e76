#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Meeting/MeetingId.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::MeetingId;

class MeetingIdTest : public fltest::CoreRuntime {};

TEST_F(MeetingIdTest, ParsesWhatUsersType) {
    const std::vector<std::pair<std::wstring, int32_t>> cases = {
        {L" M123-456-789 ", 123456789},
        {L"m123456789", 123456789},
        {L"\tm1-2-3\n", 123},
        {L"m12a", 0},       // not a number
        {L"123456789", 0},  // no m in front
        {L"x123", 0},
        {L"m", 0},
        {L"", 0},
        {L"   ", 0},
        {L"m 123", 0},        // a blank inside is no digit
        {L"m9999999999", 0},  // beyond 32 bits
        {L"m-5", 5},          // the dash is dropped with the others
    };
    for (const auto& [text, number] : cases) {
        const MeetingId id = MeetingId::Parse(text);
        EXPECT_EQ(number, id.GetNumber()) << text;
        EXPECT_FALSE(id.GetFlag()) << text;
        EXPECT_EQ(number != 0, id.IsSet()) << text;
    }
}

TEST_F(MeetingIdTest, NewMeetingText) {
    const MeetingId id = MeetingId::Parse(L"  SPECIAL_ID_NEW_MEETING ");
    EXPECT_EQ(0, id.GetNumber());
    EXPECT_TRUE(id.GetFlag());
    EXPECT_FALSE(id.IsSet());
    EXPECT_EQ(L"SPECIAL_ID_NEW_MEETING", id.ToString());
    EXPECT_EQ(L"SPECIAL_ID_NEW_MEETING", MeetingId::NewMeeting().ToString());
    EXPECT_TRUE(MeetingId::NewMeeting().GetFlag());
    // Equality compares the numbers only.
    EXPECT_TRUE(id.Equals(MeetingId()));
    // The special text is matched exactly.
    EXPECT_FALSE(MeetingId::Parse(L"special_id_new_meeting").GetFlag());
}

TEST_F(MeetingIdTest, SetAndClearDropTheFlag) {
    MeetingId id = MeetingId::NewMeeting();
    id.Set(42);
    EXPECT_EQ(42, id.GetNumber());
    EXPECT_FALSE(id.GetFlag());
    id = MeetingId::NewMeeting();
    id.Clear();
    EXPECT_FALSE(id.GetFlag());
    EXPECT_EQ(0, id.GetNumber());
    EXPECT_TRUE(MeetingId(7).Equals(MeetingId(7)));
    EXPECT_FALSE(MeetingId(7).Equals(MeetingId(8)));
}

TEST_F(MeetingIdTest, TextForms) {
    struct Case {
        int32_t number;
        const wchar_t* text;
        const wchar_t* display;
        const wchar_t* compact;
    };
    const std::vector<Case> cases = {
        {5, L"m000-000-05", L"000 000 05", L"m00000005"},
        {123, L"m000-001-23", L"000 001 23", L"m00000123"},
        {12345, L"m000-123-45", L"000 123 45", L"m00012345"},
        {12345678, L"m123-456-78", L"123 456 78", L"m12345678"},
        {123456789, L"m123-456-789", L"123 456 789", L"m123456789"},
        {1234567890, L"m123-456-7890", L"123 456 7890", L"m1234567890"},
        {0, L"m000-000-00", L"000 000 00", L"m00000000"},
    };
    for (const Case& c : cases) {
        const MeetingId id(c.number);
        EXPECT_EQ(c.text, id.ToString()) << c.number;
        EXPECT_EQ(c.display, id.ToDisplayString()) << c.number;
        EXPECT_EQ(c.compact, id.ToCompactString()) << c.number;
        // The text form parses back.
        EXPECT_EQ(c.number, MeetingId::Parse(id.ToString()).GetNumber()) << c.number;
    }
}

TEST_F(MeetingIdTest, MeetingIdTextShape) {
    const std::vector<std::pair<std::wstring, bool>> cases = {
        {L"m12345678", true},      {L"M123-456-789", true},
        {L"m1234567890", true},    {L"m1-2-3-45678", true},  // three dashes
        {L"m1234567", false},                                // 8 characters
        {L"m1-2-3-4-5678", false},                           // four dashes
        {L"m12345678901", false},                            // 11 digits
        {L"m1234567-", false},                               // 7 digits
        {L"x12345678", false},     {L"m1234a5678", false},
        {L"12345678m", false},     {L"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(expected, MeetingId::IsMeetingIdText(text)) << text;
}

}  // namespace
