#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flcustomizable {

// The download service's answer about a configuration ID: {"revision": N, "revoked": true|false}, N a
// non-negative integer. Other members are ignored.
struct CustomConfigurationRevisionInfo {
    int32_t revision = 0;
    bool revoked = false;

    // The answer read strictly; nullopt (with the reason) for anything else.
    static std::optional<CustomConfigurationRevisionInfo> Parse(const std::string& body, std::string& reason);
};

}  // namespace flcustomizable
