#pragma once

#include <cstdint>
#include <string>

namespace flshared {

// What the session-history manager knows about one session of this process. A new entry has its id set and
// every other field zero or empty.
struct SessionHistoryInfo {
    uint32_t sessionId = 0;
    int32_t partnerId = 0;
    // The flag of the connect parameters.
    bool flag = false;
    // The connect parameters' value, or the code the session's endpoint reported.
    int32_t value = 0;
    bool marker = false;
    bool secondMarker = false;
    std::wstring partnerName;
    std::wstring secondText;
    std::wstring thirdText;

    bool operator==(const SessionHistoryInfo&) const = default;
};

}  // namespace flshared
