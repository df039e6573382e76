#pragma once

#include <cstdint>
#include <string>

namespace flprocessconnector {

// What the service side learns about a connected process from its initialisation command and keeps with
// its connector. The connector stores and returns the record unchanged; the meaning of the fields is the
// service side's (the second text is the peer's edition).
struct ConnectedProcessInfoExtended {
    std::wstring text1;
    std::wstring text2;
    std::wstring text3;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    bool flag = false;

    bool operator==(const ConnectedProcessInfoExtended&) const = default;
};

}  // namespace flprocessconnector
