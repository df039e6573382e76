#pragma once

#include <string_view>

namespace MDv2 {

// Components of right paths ("scope/action"). Of these only ScopeRightsManagement has a role in this
// program: as the first component of a path it selects the rights-management tree.
inline constexpr std::string_view ActionAdd = "add";
inline constexpr std::string_view ActionRemove = "remove";
inline constexpr std::string_view ActionModify = "modify";
// As a path component: everything at its level and below.
inline constexpr std::string_view ActionAll = "*";
inline constexpr std::string_view ScopeManager = "manager";
inline constexpr std::string_view ScopeProperty = "property";
inline constexpr std::string_view ScopeSharedState = "sharedstate";
inline constexpr std::string_view ScopeRightsManagement = "rightsmanagement";
inline constexpr std::string_view ScopeGroupManagementDelete = "groupmanagement/delete";
inline constexpr std::string_view ScopeGroupManagementSecret = "groupmanagement/secret";

// The separator of path components.
inline constexpr char RightPathSeparator = '/';

}  // namespace MDv2
