#pragma once

#include <cstdint>
#include <string>

// Texts of sizes, durations and session types that the client shows and logs.
namespace flclientbase {

// Decimal units, truncated: below 10,000 "<count> Bytes"; below 10,000,000 "<count / 1000> kB"; else
// "<count / 1000000> MB". A negative count is below 10,000 and keeps its sign.
std::wstring FormatTrafficSize(int64_t bytes);

// "h:mm:ss" from one hour on (hours unbounded), else "m:ss" ("0:07", "5:09", "1:05:09").
std::wstring FormatDuration(uint64_t seconds);

// FormatDuration of the whole seconds since `tickCount`, a 32-bit millisecond count of the monotonic clock
// (the tick count of DurationClock); the difference is taken modulo 2^32, so a count from before the tick
// count wrapped still gives the time since.
std::wstring FormatSecondsSince(uint32_t tickCount);

// The name of a session type: 1 and 10 "RemoteControl" (flag set) or "RemoteSupport"; 5 "Filetransfer";
// 6 "VPN"; 7 "SessionPlayer" without the flag, "" with it; 9 "Meeting"; 11 "WebControl"; else "Unknown".
std::wstring SessionTypeToString(int sessionType, bool flag);

}  // namespace flclientbase
