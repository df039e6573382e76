#include "Core/Management/ClientBase/ValueFormatting.h"

#include <cstdio>

#include "Core/Management/ClientBase/Callbacks/DurationClock.h"

namespace flclientbase {
namespace {

std::wstring TwoDigits(uint64_t value) {
    wchar_t text[4] = {};
    std::swprintf(text, 4, L"%02u", static_cast<unsigned>(value % 100));
    return text;
}

}  // namespace

std::wstring FormatTrafficSize(int64_t bytes) {
    if (bytes >= 10'000'000) return std::to_wstring(bytes / 1'000'000) + L" MB";
    if (bytes < 10'000) return std::to_wstring(bytes) + L" Bytes";
    return std::to_wstring(bytes / 1'000) + L" kB";
}

std::wstring FormatDuration(uint64_t seconds) {
    const uint64_t minutes = seconds / 60 % 60;
    const std::wstring secondsText = TwoDigits(seconds % 60);
    if (seconds >= 3'600)
        return std::to_wstring(seconds / 3'600) + L":" + TwoDigits(minutes) + L":" + secondsText;
    return std::to_wstring(minutes) + L":" + secondsText;
}

std::wstring FormatSecondsSince(uint32_t tickCount) {
    const auto now = static_cast<uint32_t>(DurationClock().GetTickCount());
    return FormatDuration(static_cast<uint32_t>(now - tickCount) / 1'000);
}

std::wstring SessionTypeToString(int sessionType, bool flag) {
    switch (sessionType) {
        case 1:
        case 10:
            return flag ? L"RemoteControl" : L"RemoteSupport";
        case 5:
            return L"Filetransfer";
        case 6:
            return L"VPN";
        case 7:
            return flag ? L"" : L"SessionPlayer";
        case 9:
            return L"Meeting";
        case 11:
            return L"WebControl";
        default:
            return L"Unknown";
    }
}

}  // namespace flclientbase
