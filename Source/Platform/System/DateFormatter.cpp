#include "Platform/System/DateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>

namespace flplatform {
namespace {

constexpr char kLocalTimeLink[] = "/etc/localtime";
constexpr char kTimeZoneFile[] = "/etc/timezone";
constexpr char kFallbackZone[] = "UTC";
constexpr char kPosixLocale[] = "en_US_POSIX";
// Zone ids are short; anything longer is not one.
constexpr size_t kMaxZoneIdBytes = 256;

std::mutex g_settingsMutex;
std::optional<std::string> g_defaultZone;
std::optional<std::string> g_localeForTests;
std::optional<std::string> g_systemZoneForTests;

bool IsKnownZone(const std::string& zoneId) {
    if (zoneId.empty() || zoneId.size() > kMaxZoneIdBytes) return false;
    const std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
    return zone != nullptr && *zone != icu::TimeZone::getUnknown();
}

// "…/zoneinfo/Europe/Berlin" -> "Europe/Berlin"; also the "posix/" and "right/" variants of the database.
std::string ZoneIdFromZoneInfoPath(std::string_view path) {
    constexpr std::string_view kMarker = "zoneinfo/";
    const size_t at = path.rfind(kMarker);
    if (at == std::string_view::npos) return {};
    std::string_view id = path.substr(at + kMarker.size());
    for (const std::string_view variant : {std::string_view("posix/"), std::string_view("right/")}) {
        if (id.substr(0, variant.size()) == variant) id.remove_prefix(variant.size());
    }
    return std::string(id);
}

std::string ZoneFromLocalTimeLink() {
    std::array<char, 1024> target{};
    const ssize_t length = readlink(kLocalTimeLink, target.data(), target.size() - 1);
    if (length <= 0) return {};
    return ZoneIdFromZoneInfoPath(std::string_view(target.data(), static_cast<size_t>(length)));
}

std::string ZoneFromTimeZoneFile() {
    std::ifstream file(kTimeZoneFile);
    if (!file) return {};
    std::string line;
    char c = 0;
    while (file.get(c) && c != '\n') {
        if (line.size() >= kMaxZoneIdBytes) return {};
        line.push_back(c);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// The zone the environment variable TZ names: an id ("Europe/Berlin", ":Europe/Berlin") or a path into the
// zone database. Rule texts ("CET-1CEST") are taken when the zone data know them by that name.
std::string ZoneFromEnvironment() {
    const char* value = std::getenv("TZ");
    if (value == nullptr) return {};
    std::string_view text(value);
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    if (!text.empty() && text.front() == '/') return ZoneIdFromZoneInfoPath(text);
    return std::string(text);
}

icu::DateFormat::EStyle ToIcuStyle(DateFormatterStyle style) {
    switch (style) {
        case DateFormatterStyle::ShortStyle:
            return icu::DateFormat::kShort;
        case DateFormatterStyle::MediumStyle:
            return icu::DateFormat::kMedium;
        case DateFormatterStyle::LongStyle:
            return icu::DateFormat::kLong;
        case DateFormatterStyle::FullStyle:
            return icu::DateFormat::kFull;
        case DateFormatterStyle::NoStyle:
            break;
    }
    return icu::DateFormat::kNone;
}

// "de_DE.UTF-8@euro" -> "de_DE"; "C" and "POSIX" -> "en_US_POSIX".
std::string LocaleFromEnvironmentValue(std::string_view value) {
    const size_t cut = value.find_first_of(".@");
    if (cut != std::string_view::npos) value = value.substr(0, cut);
    if (value.empty() || value == "C" || value == "POSIX") return kPosixLocale;
    return std::string(value);
}

}  // namespace

DateFormatter::DateFormatter() : DateFormatter(CurrentLocaleIdentifier()) {}

DateFormatter::DateFormatter(std::string localeIdentifier)
    : m_locale(std::move(localeIdentifier)), m_zone(DefaultTimeZoneName()) {}

bool DateFormatter::SetTimeZone(const std::string& zoneId) {
    if (!IsKnownZone(zoneId)) return false;
    m_zone = zoneId;
    return true;
}

std::string DateFormatter::StringFromDate(const CFDate& date) const {
    const CFAbsoluteTime seconds = date.GetAbsoluteTime();
    if (!std::isfinite(seconds)) return {};
    const icu::Locale locale(m_locale.c_str());

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format;
    if (!m_pattern.empty()) {
        format =
            std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(m_pattern), locale, status);
    } else if (m_dateStyle != DateFormatterStyle::NoStyle || m_timeStyle != DateFormatterStyle::NoStyle) {
        format.reset(icu::DateFormat::createDateTimeInstance(ToIcuStyle(m_dateStyle), ToIcuStyle(m_timeStyle),
                                                             locale));
    }
    if (!format || U_FAILURE(status)) return {};
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(m_zone)));

    const UDate milliseconds = (seconds + kCFAbsoluteTimeIntervalSince1970) * 1000.0;
    icu::UnicodeString text;
    format->format(milliseconds, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string DateFormatter::CurrentLocaleIdentifier() {
    {
        std::lock_guard lock(g_settingsMutex);
        if (g_localeForTests) return *g_localeForTests;
    }
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return LocaleFromEnvironmentValue(value);
    }
    return kPosixLocale;
}

std::string DateFormatter::SystemTimeZoneName() {
    {
        std::lock_guard lock(g_settingsMutex);
        if (g_systemZoneForTests) return *g_systemZoneForTests;
    }
    for (const std::string& zone : {ZoneFromLocalTimeLink(), ZoneFromTimeZoneFile()}) {
        if (IsKnownZone(zone)) return zone;
    }
    return kFallbackZone;
}

std::string DateFormatter::DefaultTimeZoneName() {
    {
        std::lock_guard lock(g_settingsMutex);
        if (g_defaultZone) return *g_defaultZone;
    }
    const std::string fromEnvironment = ZoneFromEnvironment();
    if (IsKnownZone(fromEnvironment)) return fromEnvironment;
    return SystemTimeZoneName();
}

bool DateFormatter::SetDefaultTimeZone(const std::optional<std::string>& zoneId) {
    if (zoneId && !IsKnownZone(*zoneId)) return false;
    std::lock_guard lock(g_settingsMutex);
    g_defaultZone = zoneId;
    return true;
}

void DateFormatter::SetCurrentLocaleForTests(std::optional<std::string> localeIdentifier) {
    std::lock_guard lock(g_settingsMutex);
    g_localeForTests = std::move(localeIdentifier);
}

void DateFormatter::SetSystemTimeZoneForTests(std::optional<std::string> zoneId) {
    std::lock_guard lock(g_settingsMutex);
    g_systemZoneForTests = std::move(zoneId);
}

}  // namespace flplatform
