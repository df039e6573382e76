#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flversion {

// Reads a product version text: "major.minor.build", optionally followed by one blank and an extra text
// ("15.0.1", "15.0.1 Beta"). Free of I/O.
class FLVersionParser {
public:
    struct ParsedVersion {
        uint32_t major = 0;
        uint32_t minor = 0;
        uint32_t build = 0;
        std::string extra;  // the text after the blank, as it is; empty when there is none
        bool operator==(const ParsedVersion&) const = default;
    };

    // The parts of the text; nothing when the three numbers are not there as decimal digits separated by
    // dots, a number does not fit 32 bits, or something other than a blank follows them.
    static std::optional<ParsedVersion> parseVersion(const std::string& text);
};

}  // namespace flversion
