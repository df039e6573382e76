#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flcustomizable {

// What the download service says about a configuration ID, the signed part of its revision answer:
// {"id": "<ID>", "revision": N, "revoked": true|false, "expires": <seconds since 1970 UTC>}, N a
// non-negative 32-bit integer, the expiry a 64-bit integer. Other members are ignored.
struct CustomConfigurationRevisionInfo {
    std::string id;
    int32_t revision = 0;
    bool revoked = false;
    int64_t expires = 0;

    // The JSON text read strictly; nullopt (with the reason) for anything else. Reads no file.
    static std::optional<CustomConfigurationRevisionInfo> Parse(const std::string& json, std::string& reason);
    // The JSON text of the record (compact, the four members only).
    std::string ToJson() const;

    friend bool operator==(const CustomConfigurationRevisionInfo&,
                           const CustomConfigurationRevisionInfo&) = default;
};

}  // namespace flcustomizable
