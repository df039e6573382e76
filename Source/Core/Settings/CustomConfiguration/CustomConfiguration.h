#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/Settings/CustomConfiguration/ICustomConfiguration.h"

namespace flcustomizable {

// Loads every candidate folder in order and answers the accepted configuration with the highest revision;
// on equal revisions the earlier folder wins. Null when none is accepted. `skipSignatureCheck` is honoured
// only in a build configured to allow unsigned test configurations.
std::shared_ptr<ICustomConfiguration> CreateCustomConfiguration(const std::vector<std::wstring>& folders,
                                                                const std::vector<std::wstring>& modules,
                                                                bool skipSignatureCheck = false);

// The process-wide custom configuration, created from the first call's arguments (signature always
// checked); later calls ignore their arguments. May be null. Thread-safe.
std::shared_ptr<ICustomConfiguration> GetCustomConfiguration(const std::vector<std::wstring>& searchPaths,
                                                             const std::vector<std::wstring>& modules);

// Tests only: forgets the process-wide configuration so the next GetCustomConfiguration creates it anew.
void ResetCustomConfigurationForTests();

}  // namespace flcustomizable
