#include "Platform/System/LocaleInfo.h"

#include <cstdlib>
#include <string_view>

namespace flplatform {
namespace {

// The locale name the environment gives for the whole locale.
std::string_view LocaleName() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool IsAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string currentLocaleCountryCode() {
    std::string_view name = LocaleName();
    name = name.substr(0, name.find('@'));
    name = name.substr(0, name.find('.'));
    const size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return {};
    const std::string_view territory = name.substr(underscore + 1);
    for (const char c : territory) {
        if (!IsAlphanumeric(c)) return {};
    }
    return std::string(territory);
}

}  // namespace flplatform
