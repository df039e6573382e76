#pragma once

#include <string>

namespace flplatform {

// Versions of the web engines the product could embed. This system ships no browser engine and asks no
// browser for its version, so both answers are empty; the start-up header prints them as they are.
class FLWebKitUtils {
public:
    static std::string safariWebKitVersion();
    static std::string embeddedWebKitVersion();
};

}  // namespace flplatform
