#pragma once

#include <string>
#include <vector>

// The module names a custom configuration may name in its "module" value. This program is always the
// meeting-join edition, whose module is "Briskel".

// A copy of the process-wide one-element list {"Briskel"}, built once.
std::vector<std::wstring> DefaultCustomConfigurationModules();

// The module list the configuration loader, the updater and the desktop application use: the same list
// before and after the edition is set.
std::vector<std::wstring> GetCustomConfigurationModules();
