#include "Core/Helper/SystemInformation/GUIEnvironment.h"

#include <array>
#include <string_view>
#include <utility>

#include "Platform/System/UserDefaults.h"

namespace {

constexpr char kRunAsAgentKey[] = "RunAsAgent";
constexpr char kModuleKey[] = "Module";

constexpr std::array<std::pair<std::string_view, int>, 5> kModules = {{
    {"Full", 1},
    {"Host", 4},
    {"ZQ", 2},
    {"BK", 10},
    {"Zelvo", 28},
}};

}  // namespace

bool GUIEnvironment::isAgent() { return flplatform::UserDefaults::boolForKey(kRunAsAgentKey); }

int GUIEnvironment::moduleFromArguments() {
    const auto module = flplatform::UserDefaults::stringForKey(kModuleKey);
    if (!module) return 0;
    for (const auto& [name, edition] : kModules) {
        if (*module == name) return edition;
    }
    return 0;
}
