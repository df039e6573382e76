#include "Platform/System/UserDefaults.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace flplatform {
namespace {

std::mutex g_mutex;
std::map<std::string, std::string> g_arguments;

bool EqualsIgnoringCase(const std::string& text, const std::string& expected) {
    return text.size() == expected.size() &&
           std::equal(text.begin(), text.end(), expected.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

void UserDefaults::SetLaunchArguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 0; argv != nullptr && i < argc; ++i)
        arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    SetLaunchArguments(arguments);
}

void UserDefaults::SetLaunchArguments(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> parsed;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-' || i + 1 >= arguments.size()) continue;
        parsed[argument.substr(1)] = arguments[i + 1];
        ++i;
    }
    std::lock_guard lock(g_mutex);
    g_arguments = std::move(parsed);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    const auto found = g_arguments.find(key);
    if (found == g_arguments.end()) return std::nullopt;
    return found->second;
}

bool UserDefaults::boolForKey(const std::string& key) {
    const auto value = stringForKey(key);
    return value &&
           (EqualsIgnoringCase(*value, "YES") || EqualsIgnoringCase(*value, "true") || *value == "1");
}

void UserDefaults::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_arguments.clear();
}

}  // namespace flplatform
