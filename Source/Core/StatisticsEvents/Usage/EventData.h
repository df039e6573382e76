#pragma once

#include <cstdint>
#include <string>

namespace flguibackend::BehavioralStatistics {

// One usage event of the user interface as its callers hand it in. Texts are UTF-8.
struct EventData {
    // 1 view, 2 event, 3 timing (the numbers of the message's event type); any other value is sent as 0.
    int32_t type = 0;
    // True when the user caused the event.
    bool interaction = false;
    std::string category;
    std::string action;
    std::string value;
    // The length of a timing event in milliseconds; 0 = none.
    uint32_t duration = 0;
    // The experiment the event belongs to; empty = none.
    std::string experimentId;
    uint32_t experimentVariant = 0;
};

}  // namespace flguibackend::BehavioralStatistics
