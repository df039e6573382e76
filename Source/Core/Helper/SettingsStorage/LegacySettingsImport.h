#pragma once

#include <string>

#include "Platform/Preferences/PreferencesScope.h"

namespace flhelper {

// Imports the first legacy domain into the domain of the application id (StoragePlistImport::
// storagePlistImport, same user, host and force); when that imports nothing and a second legacy id is given
// (not empty), imports the second one the same way.
void ImportLegacyPlists(const std::string& applicationId, flplatform::PreferencesUser user,
                        flplatform::PreferencesHost host, const std::string& firstLegacyName,
                        const std::string& secondLegacyName, bool force);

// ImportLegacyPlists when the domain of the application id holds no keys at all. Nothing happens when the
// first legacy id is empty or the process is the meeting-brand edition (flversion::IsGathraEdition).
void ImportLegacySettingsIfEmpty(const std::string& applicationId, flplatform::PreferencesUser user,
                                 flplatform::PreferencesHost host, const std::string& firstLegacyName,
                                 const std::string& secondLegacyName, bool force);

}  // namespace flhelper
