#include "Core/Helper/Version/FLVersionParser.h"

#include <string_view>

namespace flversion {
namespace {

// Reads the decimal number at the front of `text` and drops it from there; nothing when there is no digit
// or the value does not fit 32 bits.
std::optional<uint32_t> TakeNumber(std::string_view& text) {
    std::size_t length = 0;
    uint64_t value = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
        value = value * 10 + static_cast<uint64_t>(text[length] - '0');
        if (value > UINT32_MAX) return std::nullopt;
        ++length;
    }
    if (length == 0) return std::nullopt;
    text.remove_prefix(length);
    return static_cast<uint32_t>(value);
}

bool TakeDot(std::string_view& text) {
    if (text.empty() || text.front() != '.') return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<FLVersionParser::ParsedVersion> FLVersionParser::parseVersion(const std::string& text) {
    std::string_view rest = text;
    ParsedVersion version;
    const std::optional<uint32_t> major = TakeNumber(rest);
    if (!major || !TakeDot(rest)) return std::nullopt;
    const std::optional<uint32_t> minor = TakeNumber(rest);
    if (!minor || !TakeDot(rest)) return std::nullopt;
    const std::optional<uint32_t> build = TakeNumber(rest);
    if (!build) return std::nullopt;
    if (!rest.empty()) {
        if (rest.front() != ' ') return std::nullopt;
        version.extra = std::string(rest.substr(1));
    }
    version.major = *major;
    version.minor = *minor;
    version.build = *build;
    return version;
}

}  // namespace flversion
