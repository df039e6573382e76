#pragma once

#include <string>

#include "Core/Settings/UserSettings/UserSettings.h"

// The user settings of this program's single process. The rule by which a setting received from another
// process of the product is applied belongs to the user-interface process, which this program does not
// start yet; until it does, no setting arrives from another process and none is applied.
class ApplicationUserSettings : public flshared::UserSettings {
public:
    // Over the current user's settings storage; verifiers are made under the SRP identifier of the
    // process-wide machine settings.
    explicit ApplicationUserSettings(const std::wstring& name);
    ~ApplicationUserSettings() override;

    // Keeps the local value and answers nobody: there is no other process to answer.
    bool ApplyRemoteSetting(const flhelper::BCommand& command) override;
};
