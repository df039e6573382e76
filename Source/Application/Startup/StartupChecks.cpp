#include "Application/Startup/StartupChecks.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "Core/Helper/LaunchArguments/LaunchArguments.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/System/Paths.h"

namespace flapplication {
namespace {

constexpr std::string_view kProgram = "ferrolink";
constexpr std::string_view kHelpOption = "--help";
constexpr std::size_t kUsageWidth = 100;

// An argument or path in double quotes, with control characters escaped, so that every message stays on
// one line whatever was passed.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Appends the text word by word, breaking lines before `kUsageWidth`; continuation lines start at `indent`.
void AppendWrapped(std::string& usage, std::size_t column, std::size_t indent, std::string_view text) {
    std::size_t position = 0;
    bool first = true;
    while (position < text.size()) {
        const std::size_t end = std::min(text.find(' ', position), text.size());
        const std::string_view word = text.substr(position, end - position);
        position = end + 1;
        if (word.empty()) continue;
        if (!first && column + 1 + word.size() > kUsageWidth) {
            usage += '\n';
            usage.append(indent, ' ');
            column = indent;
        } else if (!first) {
            usage += ' ';
            ++column;
        }
        usage += word;
        column += word.size();
        first = false;
    }
    usage += '\n';
}

}  // namespace

std::optional<int> StartupChecks::CheckArguments(const std::vector<std::string>& arguments, std::ostream& out,
                                                 std::ostream& err) {
    std::vector<std::string> unknownKeys;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == kHelpOption) {
            out << Usage();
            return kExitHelp;
        }
        if (argument.rfind("--", 0) == 0) {
            err << kProgram << ": unknown option " << Quoted(argument)
                << "; the only option is --help, launch arguments are \"-Key Value\" pairs\n";
            return kExitWrongArguments;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            err << kProgram << ": unexpected argument " << Quoted(argument)
                << "; launch arguments are \"-Key Value\" pairs (see --help)\n";
            return kExitWrongArguments;
        }
        if (i + 1 >= arguments.size()) {
            err << kProgram << ": launch argument " << Quoted(argument)
                << " has no value; launch arguments are \"-Key Value\" pairs (see --help)\n";
            return kExitWrongArguments;
        }
        const std::string key = argument.substr(1);
        if (flhelper::FindLaunchArgument(key) == nullptr) unknownKeys.push_back(argument);
        ++i;  // the value
    }
    for (const auto& argument : unknownKeys) {
        err << kProgram << ": warning: launch argument " << Quoted(argument)
            << " is not one this program reads; ignored (see --help)\n";
    }
    return std::nullopt;
}

std::string StartupChecks::Usage() {
    std::string usage;
    usage += "Usage: " + std::string(kProgram) + " [-Key Value]...\n";
    usage += "       " + std::string(kProgram) + " --help\n\n";
    usage += "Starts the meeting client core.\n\nLaunch arguments:\n";
    std::size_t width = 0;
    for (const auto& row : flhelper::kLaunchArguments)
        width = std::max(width, 1 + row.key.size() + 1 + row.value.size());
    const std::size_t indent = 2 + width + 2;
    for (const auto& row : flhelper::kLaunchArguments) {
        std::string pair = "-" + std::string(row.key) + " " + std::string(row.value);
        pair.resize(width, ' ');
        usage += "  " + pair + "  ";
        AppendWrapped(usage, indent, indent, row.help);
    }
    usage += "\nA \"-Key Value\" pair with any other key is ignored with a warning.\n";
    usage += "Exit codes: 0 done, 1 no home directory or log folder, 2 wrong arguments.\n";
    return usage;
}

std::optional<int> StartupChecks::CheckLogFolder(std::ostream& err) {
    const uid_t owner = flplatform::getProcessOwnerUID();
    const auto home = flplatform::Paths::HomeDirectoryOfUser(owner);
    if (!home || home->empty()) {
        err << kProgram << ": no home directory for user " << owner
            << " in the user database; the program does not run without its log folder\n";
        return kExitNoLogFolder;
    }
    const std::string folder = flstd::WideToUtf8(GetLogDirectory());
    if (folder.empty()) {
        err << kProgram << ": the home directory " << Quoted(*home)
            << " is not valid UTF-8; the program does not run without its log folder\n";
        return kExitNoLogFolder;
    }
    std::error_code error;
    if (!flplatform::Paths::CreatePrivateDirectories(folder, error)) {
        err << kProgram << ": cannot create the log folder " << Quoted(folder) << ": " << error.message()
            << "\n";
        return kExitNoLogFolder;
    }
    return std::nullopt;
}

}  // namespace flapplication
