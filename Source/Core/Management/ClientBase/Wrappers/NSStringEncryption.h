#pragma once

#include <cstdint>
#include <string>

namespace flclientbase {

// The text form of a partner ID (the number under which a client is reachable) for the view side, with -1
// as the undefined ID. Texts are UTF-8.
class NSStringEncryption {
public:
    // The number of a partner-ID text as ParseIdNumber reads it (cleaned, then parsed as an unsigned
    // 32-bit number); -1 when the text holds no number or is no valid UTF-8. Every other value is widened
    // unsigned, so IDs of 2^31 and above stay positive.
    static int64_t ferrolinkIDValueWithString(const std::string& text);
    // The decimal text of that number: "-1" for an unreadable text.
    static std::string ferrolinkIDStringWithString(const std::string& text);
    static int64_t undefinedFerrolinkID() noexcept { return -1; }
    // The text holds a partner ID (its value is not -1).
    static bool isFerrolinkIDValid(const std::string& text);
};

}  // namespace flclientbase
