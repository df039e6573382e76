#pragma once

#include <optional>
#include <string>

#include "Platform/System/CFDate.h"

namespace flplatform {

// How much of a date or of a time a formatter shows; the locale decides the exact form.
enum class DateFormatterStyle {
    NoStyle = 0,      // left out
    ShortStyle = 1,   // "8/19/20", "3:56 PM" (en_US)
    MediumStyle = 2,  // "Aug 19, 2020", "3:56:41 PM"
    LongStyle = 3,    // "August 19, 2020", "3:56:41 PM UTC"
    FullStyle = 4,    // "Wednesday, August 19, 2020", "3:56:41 PM Coordinated Universal Time"
};

// Turns dates into text for people, with the Unicode locale data (CLDR) of a locale: either by a date and a
// time style, or by a pattern in the Unicode date-format syntax ("yyyy-MM-dd HH:mm", "EEE, d MMM").
//
// Locales are named like "en_US" or "de_DE". Time zones are named by their database ids ("Europe/Berlin",
// "UTC"). A formatter starts with the current locale and the default time zone.
//
// The time zones: the system time zone is the machine's setting (the zone the file /etc/localtime names,
// else /etc/timezone, else UTC). The default time zone is the process's own: what SetDefaultTimeZone set,
// else the zone in the environment variable TZ, else the system time zone.
//
// The current locale is the one the environment names for dates (LC_ALL, else LC_TIME, else LANG; the
// "C" and "POSIX" locales read as "en_US_POSIX", whose dates look like those of "en_US").
class DateFormatter {
public:
    DateFormatter();
    explicit DateFormatter(std::string localeIdentifier);

    void SetDateStyle(DateFormatterStyle style) { m_dateStyle = style; }
    void SetTimeStyle(DateFormatterStyle style) { m_timeStyle = style; }
    // A pattern in the Unicode date-format syntax (UTF-8). While one is set the styles do not count; an
    // empty pattern returns to the styles.
    void SetDateFormat(std::string pattern) { m_pattern = std::move(pattern); }
    // False, and the zone stays as it was, when the id names no known zone.
    bool SetTimeZone(const std::string& zoneId);

    const std::string& GetLocaleIdentifier() const { return m_locale; }
    const std::string& GetTimeZone() const { return m_zone; }

    // The date as UTF-8 text. Empty when neither a pattern nor a style is set (as with both styles at
    // NoStyle), when the pattern is malformed, and for a date that is not a finite number.
    std::string StringFromDate(const CFDate& date) const;

    static std::string CurrentLocaleIdentifier();
    static std::string SystemTimeZoneName();
    static std::string DefaultTimeZoneName();

    // Sets the process's default time zone; none returns to TZ and the system zone. False, and nothing
    // changes, when the id names no known zone.
    static bool SetDefaultTimeZone(const std::optional<std::string>& zoneId);

    // Tests only: the current locale is this one; none reads the environment again.
    static void SetCurrentLocaleForTests(std::optional<std::string> localeIdentifier);
    // Tests only: the system time zone is this one; none reads the machine's setting again.
    static void SetSystemTimeZoneForTests(std::optional<std::string> zoneId);

private:
    std::string m_locale;
    std::string m_zone;
    std::string m_pattern;
    DateFormatterStyle m_dateStyle = DateFormatterStyle::NoStyle;
    DateFormatterStyle m_timeStyle = DateFormatterStyle::NoStyle;
};

}  // namespace flplatform
