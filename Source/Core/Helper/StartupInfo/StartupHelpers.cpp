#include "Core/Helper/StartupInfo/StartupHelpers.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/System/CFDate.h"
#include "Platform/System/DateFormatter.h"

namespace flhelper {
namespace {

constexpr char kLongTimePattern[] = "yyyy/MM/dd HH:mm:ss.SSS";
constexpr char kShortTimePattern[] = "MM/dd HH:mm:ss.SSS";
// The zone's specific name ("Central European Summer Time") and its short form ("UTC", "EDT", "GMT+2").
constexpr char kLongZonePattern[] = "zzzz";
constexpr char kShortZonePattern[] = "z";

std::mutex g_mutex;
std::shared_ptr<const flplatform::DateFormatter> g_longFormatter;
std::shared_ptr<const flplatform::DateFormatter> g_shortFormatter;
std::optional<uid_t> g_processOwnerUidForTests;

// A formatter with no date or time style, the current locale and the pattern.
std::shared_ptr<const flplatform::DateFormatter> CreateDateFormatter(const char* pattern) {
    auto formatter = std::make_shared<flplatform::DateFormatter>();
    formatter->SetDateStyle(flplatform::DateFormatterStyle::NoStyle);
    formatter->SetTimeStyle(flplatform::DateFormatterStyle::NoStyle);
    formatter->SetDateFormat(pattern);
    return formatter;
}

std::shared_ptr<const flplatform::DateFormatter> TimeFormatter(bool shortForm) {
    std::lock_guard lock(g_mutex);
    auto& formatter = shortForm ? g_shortFormatter : g_longFormatter;
    if (!formatter) formatter = CreateDateFormatter(shortForm ? kShortTimePattern : kLongTimePattern);
    return formatter;
}

flplatform::CFDate Now() {
    const auto sinceEpoch =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    return flplatform::CFDate(sinceEpoch.count() - flplatform::kCFAbsoluteTimeIntervalSince1970);
}

// The zone text of the date in the zone the time formatters use.
std::wstring ZoneText(const char* pattern, const flplatform::CFDate& date) {
    const std::shared_ptr<const flplatform::DateFormatter> timeFormatter = TimeFormatter(false);
    flplatform::DateFormatter formatter(timeFormatter->GetLocaleIdentifier());
    formatter.SetTimeZone(timeFormatter->GetTimeZone());
    formatter.SetDateFormat(pattern);
    return flstd::Utf8ToWide(formatter.StringFromDate(date));
}

}  // namespace

std::wstring FormatCurrentTime(bool shortForm) {
    return flstd::Utf8ToWide(TimeFormatter(shortForm)->StringFromDate(Now()));
}

std::wstring GetTimeZoneText(bool longForm) {
    const flplatform::CFDate now = Now();
    std::wstring text;
    if (longForm) text = ZoneText(kLongZonePattern, now);
    return text + L" (" + ZoneText(kShortZonePattern, now) + L")";
}

uid_t GetProcessOwnerUid() {
    {
        std::lock_guard lock(g_mutex);
        if (g_processOwnerUidForTests) return *g_processOwnerUidForTests;
    }
    return flplatform::getProcessOwnerUID();
}

uid_t GetConsoleUidChecked() { return flplatform::getConsoleUID(); }

std::wstring GetUserNameForUid(uid_t uid) {
    const std::optional<std::string> name = flplatform::ProcessInfo::UserNameOfUid(uid);
    if (!name) {
        FL_LOG(LogLevelWarning, L"uid unknown");
        return L"unknown";
    }
    return flstd::Utf8ToWide(*name);
}

void SetProcessOwnerUidForTests(std::optional<uid_t> uid) {
    std::lock_guard lock(g_mutex);
    g_processOwnerUidForTests = uid;
}

void ResetStartupHelpersForTests() {
    std::lock_guard lock(g_mutex);
    g_processOwnerUidForTests.reset();
    g_longFormatter.reset();
    g_shortFormatter.reset();
}

}  // namespace flhelper
