#include "Core/Helper/SystemInformation/GUIEnvironment.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "Core/Helper/LaunchArguments/LaunchArguments.h"
#include "Platform/System/UserDefaults.h"

namespace {

using flhelper::LaunchArgument;
using flhelper::LaunchArgumentKey;

constexpr std::array<std::pair<std::string_view, int>, 5> kModules = {{
    {"Full", 1},
    {"Host", 4},
    {"ZQ", 2},
    {"BK", 10},
    {"Zelvo", 28},
}};

}  // namespace

bool GUIEnvironment::isAgent() {
    return flplatform::UserDefaults::boolForKey(std::string(LaunchArgumentKey(LaunchArgument::RunAsAgent)));
}

int GUIEnvironment::moduleFromArguments() {
    const auto module =
        flplatform::UserDefaults::stringForKey(std::string(LaunchArgumentKey(LaunchArgument::Module)));
    if (!module) return 0;
    for (const auto& [name, edition] : kModules) {
        if (*module == name) return edition;
    }
    return 0;
}
