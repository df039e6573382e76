#include "Core/Helper/LaunchArguments/LaunchArguments.h"

namespace flhelper {
namespace {

// LaunchArgumentKey indexes the table by the enumeration, so a row out of place would hand one reader
// another argument's key.
constexpr bool RowsFollowTheEnumeration() {
    for (std::size_t index = 0; index < kLaunchArguments.size(); ++index) {
        if (static_cast<std::size_t>(kLaunchArguments[index].argument) != index) return false;
        if (kLaunchArguments[index].key.empty()) return false;
    }
    return true;
}
static_assert(RowsFollowTheEnumeration(), "kLaunchArguments must hold one row per LaunchArgument, in order");

}  // namespace

const LaunchArgumentDescription* FindLaunchArgument(std::string_view key) {
    for (const auto& row : kLaunchArguments) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

}  // namespace flhelper
