#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace flhelper {

// Every launch argument the program reads. A program is started with "-Key Value" pairs (launch jobs pass
// them); the readers take the key names from kLaunchArguments, and --help lists the same rows, so the help
// text and what is read cannot drift apart.
enum class LaunchArgument : std::size_t {
    RunAsAgent,
    Module,
    Count,
};

struct LaunchArgumentDescription {
    LaunchArgument argument;
    // The key without its dash.
    std::string_view key;
    // The value as --help shows it.
    std::string_view value;
    // What the argument sets, for --help.
    std::string_view help;
};

// One row per argument, in the order of the enumeration (checked at compile time).
inline constexpr std::array<LaunchArgumentDescription, static_cast<std::size_t>(LaunchArgument::Count)>
    kLaunchArguments = {{
        {LaunchArgument::RunAsAgent, "RunAsAgent", "YES",
         "start as the launch agent: the machine settings live in the machine-wide preference domain, as "
         "for root (\"YES\", \"true\" or \"1\" switch it on)"},
        {LaunchArgument::Module, "Module", "Full|Host",
         "the module a launch job starts: Full (the whole client) or Host (the host module); this build "
         "reads it but runs the same either way"},
    }};

// The key of the argument, without its dash.
constexpr std::string_view LaunchArgumentKey(LaunchArgument argument) {
    return kLaunchArguments[static_cast<std::size_t>(argument)].key;
}

// The row of the key (case-sensitive, without its dash); nullptr when the program does not read it.
const LaunchArgumentDescription* FindLaunchArgument(std::string_view key);

}  // namespace flhelper
