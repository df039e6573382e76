#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// A meeting's identifier: a 32-bit meeting number (every text form prints it as a signed decimal) and a flag
// that marks a meeting still to be created. Users see the number as "m123-456-789".
class MeetingId {
public:
    // The text of the identifier of a meeting still to be created.
    static constexpr const wchar_t* NewMeetingText = L"SPECIAL_ID_NEW_MEETING";

    // Number 0, flag clear.
    MeetingId() = default;
    // The number, flag clear.
    explicit MeetingId(int32_t number) : m_number(number) {}

    // Number 0 with the flag set: a meeting still to be created.
    static MeetingId NewMeeting();

    // What a user typed or a link carried: white space at both ends is ignored; "SPECIAL_ID_NEW_MEETING"
    // gives the flagged identifier; a text starting with m or M gives the number of the rest with every "-"
    // left out (" M123-456-789 " gives 123456789). Anything else, or a rest that is no 32-bit number,
    // gives number 0 with the flag clear.
    static MeetingId Parse(const std::wstring& text);

    // Whether a text has the shape of a meeting ID: longer than 8 characters, starting with m or M, then only
    // digits and "-", with fewer than 4 dashes and 8 to 10 digits.
    static bool IsMeetingIdText(const std::wstring& text);

    // Number 0, flag clear.
    void Clear();
    // Stores the number and clears the flag.
    void Set(int32_t number);

    int32_t GetNumber() const { return m_number; }
    // The number is not 0.
    bool IsSet() const { return m_number != 0; }
    bool GetFlag() const { return m_flag != 0; }
    // The numbers are equal; the flag is not compared.
    bool Equals(const MeetingId& other) const { return m_number == other.m_number; }

    // "SPECIAL_ID_NEW_MEETING" for the flagged identifier; otherwise "m", then the number's digits (padded
    // with "0" to 8) in groups of three, three and the rest, joined by "-": 123 gives "m000-001-23",
    // 123456789 gives "m123-456-789".
    std::wstring ToString() const;
    // The same digit groups separated by blanks, without "m": "123 456 789".
    std::wstring ToDisplayString() const;
    // "m" and the number padded with "0" to 8 digits: "m00012345".
    std::wstring ToCompactString() const;

private:
    int32_t m_number = 0;
    uint8_t m_flag = 0;
};

}  // namespace flhelper
