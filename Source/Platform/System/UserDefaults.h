#pragma once

#include <optional>
#include <string>
#include <vector>

namespace flplatform {

// The standard user defaults as far as the core reads them: the launch arguments. A program is started
// with "-Key Value" pairs (launch jobs pass "-RunAsAgent YES" or "-Module Full"), and each pair reads as
// the value of that key. The application hands its arguments over once at start.
class UserDefaults {
public:
    // Takes the program's arguments; argv[0], the program itself, is skipped. Every argument that starts
    // with "-" and has a name after it, followed by one more argument, sets that name to the argument after
    // it; a later pair for the same name replaces an earlier one. Other arguments are ignored. Replaces the
    // arguments handed over before.
    static void SetLaunchArguments(int argc, const char* const* argv);
    static void SetLaunchArguments(const std::vector<std::string>& arguments);

    // The value of the key as text; none when no argument set it.
    static std::optional<std::string> stringForKey(const std::string& key);

    // True when the key's value is "YES", "true" or "1" in any case; false otherwise, and when no argument
    // set it.
    static bool boolForKey(const std::string& key);

    // Tests only: forgets every argument handed over.
    static void ResetForTests();
};

}  // namespace flplatform
