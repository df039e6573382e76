#include "Core/Management/ClientBase/Callbacks/DurationClock.h"

#include <chrono>
#include <cwchar>

#include "Platform/Time/Clock.h"

namespace flclientbase {

namespace {

// "m:ss" below an hour, "h:mm:ss" from an hour on (hours unbounded).
std::wstring FormatDuration(uint32_t seconds) {
    wchar_t text[32];
    if (seconds >= 3600) {
        std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%u:%02u:%02u", seconds / 3600,
                      (seconds / 60) % 60, seconds % 60);
    } else {
        std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%u:%02u", seconds / 60, seconds % 60);
    }
    return text;
}

}  // namespace

uint64_t DurationClock::GetTickCount() {
    const auto sinceEpoch = flplatform::Clock::Get().MonotonicNow().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

uint32_t DurationClock::GetTicksUntilWrap() { return 0xFFFFFFFFu - static_cast<uint32_t>(GetTickCount()); }

std::wstring DurationClock::FormatSecondsSince(uint32_t tick) {
    DurationClock clock;
    const uint32_t elapsed = static_cast<uint32_t>(clock.GetTickCount()) - tick;
    return FormatDuration(elapsed / 1000);
}

}  // namespace flclientbase
