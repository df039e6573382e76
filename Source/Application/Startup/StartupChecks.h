#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace flapplication {

// What the program checks before it starts anything: its arguments, and that it has somewhere to write
// its logs. Each check answers the exit code the program ends with, or none when it goes on; messages are
// one line each, prefixed with the program's name.
class StartupChecks {
public:
    static constexpr int kExitHelp = 0;
    static constexpr int kExitNoLogFolder = 1;
    static constexpr int kExitWrongArguments = 2;

    // `arguments[0]` is the program itself. "--help" prints the usage to `out` and answers kExitHelp. An
    // argument that is neither "--help" nor part of a "-Key Value" pair (the pairs the launch arguments
    // take, see flplatform::UserDefaults; an argument starting with "--" is an option, never a key) gets one
    // line on `err` and kExitWrongArguments; the first such argument, or "--help", decides. Otherwise each
    // pair whose key the program does not read gets one warning line on `err`, and the program goes on
    // (launch jobs may pass keys this build does not read).
    static std::optional<int> CheckArguments(const std::vector<std::string>& arguments, std::ostream& out,
                                             std::ostream& err);

    // The text "--help" prints: every launch argument the program reads, from the launch-argument table.
    static std::string Usage();

    // Creates the log folder of the process owner (GetLogDirectory, so the edition must be set) with mode
    // 0700. Without a home directory, or when the folder cannot be created, one line on `err` and
    // kExitNoLogFolder: the program does not run without its logs.
    static std::optional<int> CheckLogFolder(std::ostream& err);
};

}  // namespace flapplication
