#pragma once

#include <cstdint>
#include <string>

namespace flconfiguration {

// The name of a decision-data type for logs ("CorvaneID" for 1, "TotalBackupStorageInGb" for 33); a type
// below 34 without a name of its own gives its decimal number ("9"), a type of 34 or more "Invalid".
std::wstring DecisionDataTypeToString(uint32_t type);

}  // namespace flconfiguration
