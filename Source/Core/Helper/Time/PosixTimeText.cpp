#include "Core/Helper/Time/PosixTimeText.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdio>
#include <stdexcept>

#include "Core/Helper/Std/CException.h"

namespace {

namespace pt = boost::posix_time;

constexpr char kNotADateTime[] = "not-a-date-time";
constexpr char kPlusInfinity[] = "+infinity";
constexpr char kMinusInfinity[] = "-infinity";

// At most this many bytes of the input appear in an error message.
constexpr size_t kMaxQuotedBytes = 64;

// The input as it may appear in a message that ends up in a log: printable ASCII as it is, every other byte
// as \xNN, cut after a few dozen bytes.
std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (size_t i = 0; i < text.size() && i < kMaxQuotedBytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            quoted += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
            quoted += escaped;
        }
    }
    quoted += text.size() > kMaxQuotedBytes ? "\"..." : "\"";
    return quoted;
}

[[noreturn]] void Fail(const std::string& text, const char* reason) {
    throw flstd::CException("ParseTimeString: " + std::string(reason) + ": " + Quote(text));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at `pos` as a number and moves past them; false when any of them is no digit.
bool ReadNumber(const std::string& text, size_t& pos, size_t count, int& value) {
    if (text.size() - pos < count) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

pt::ptime ParseTimeString(const std::string& text, char separator) {
    if (text == kNotADateTime) return pt::ptime(pt::not_a_date_time);
    if (text == kPlusInfinity) return pt::ptime(pt::pos_infin);
    if (text == kMinusInfinity) return pt::ptime(pt::neg_infin);

    size_t pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    // The extended date has a "-" after the four year digits, the basic one a digit.
    const bool extendedDate = text.size() > 4 && text[4] == '-';
    const bool dateRead = extendedDate ? ReadNumber(text, pos, 4, year) && Expect(text, pos, '-') &&
                                             ReadNumber(text, pos, 2, month) && Expect(text, pos, '-') &&
                                             ReadNumber(text, pos, 2, day)
                                       : ReadNumber(text, pos, 4, year) && ReadNumber(text, pos, 2, month) &&
                                             ReadNumber(text, pos, 2, day);
    if (!dateRead) Fail(text, "no date of the form YYYY-MM-DD or YYYYMMDD");
    if (!Expect(text, pos, separator)) Fail(text, "no separator after the date");

    int hour = 0;
    int minute = 0;
    int second = 0;
    const bool extendedTime = text.size() > pos + 2 && text[pos + 2] == ':';
    const bool timeRead = extendedTime ? ReadNumber(text, pos, 2, hour) && Expect(text, pos, ':') &&
                                             ReadNumber(text, pos, 2, minute) && Expect(text, pos, ':') &&
                                             ReadNumber(text, pos, 2, second)
                                       : ReadNumber(text, pos, 2, hour) && ReadNumber(text, pos, 2, minute) &&
                                             ReadNumber(text, pos, 2, second);
    if (!timeRead) Fail(text, "no time of day of the form HH:MM:SS or HHMMSS");

    // The fraction: microseconds, digits past the sixth are cut.
    int64_t microseconds = 0;
    if (pos < text.size()) {
        if (!Expect(text, pos, '.') || pos == text.size())
            Fail(text, "unexpected text after the time of day");
        int64_t scale = 100000;
        for (; pos < text.size(); ++pos) {
            if (!IsDigit(text[pos])) Fail(text, "the fraction of a second is not a number");
            microseconds += (text[pos] - '0') * scale;
            scale /= 10;
        }
    }

    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) {
        Fail(text, "a field is out of range");
    }
    boost::gregorian::date date;
    try {
        date = boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                      static_cast<unsigned short>(day));
    } catch (const std::out_of_range&) {
        // The calendar's own checks: the day of the month and the years it covers.
        Fail(text, "a field is out of range");
    }
    return pt::ptime(
        date, pt::hours(hour) + pt::minutes(minute) + pt::seconds(second) + pt::microseconds(microseconds));
}

std::string PosixTimeToString(const pt::ptime& time) {
    if (time.is_not_a_date_time()) return kNotADateTime;
    if (time.is_pos_infinity()) return kPlusInfinity;
    if (time.is_neg_infinity()) return kMinusInfinity;

    const boost::gregorian::date date = time.date();
    const pt::time_duration timeOfDay = time.time_of_day();
    char buffer[48];
    const int length = std::snprintf(
        buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d", static_cast<int>(date.year()),
        static_cast<int>(date.month()), static_cast<int>(date.day()), static_cast<int>(timeOfDay.hours()),
        static_cast<int>(timeOfDay.minutes()), static_cast<int>(timeOfDay.seconds()));
    const long long microseconds = static_cast<long long>(timeOfDay.fractional_seconds()) * 1000000 /
                                   pt::time_duration::ticks_per_second();
    if (microseconds != 0) {
        std::snprintf(buffer + length, sizeof(buffer) - static_cast<size_t>(length), ".%06lld", microseconds);
    }
    return buffer;
}
