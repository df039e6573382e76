#pragma once

#include <cstdint>
#include <memory>

#include "Core/Settings/AccessControl/RCAccessControl.h"

namespace flsettings {
class ISettings;
}

namespace flshared {

// Loads and stores the remote-control access rights of one side from and to the settings. Sides: 0 the
// client (outgoing sessions, "AccessControl\AC_Client_..."), 1 the server (incoming sessions,
// "AccessControl\AC_Server_..."). Holds the settings it was given (may be empty); no state of its own.
class RCAccessControlSettings {
public:
    static constexpr int32_t SideClient = 0;
    static constexpr int32_t SideServer = 1;

    explicit RCAccessControlSettings(std::shared_ptr<flsettings::ISettings> settings);

    // The side's stored type: above 10 gives the record of type 10, 3 the stored custom rights, any other the
    // record of that type; then the side's hidden rights are applied. Another side gives type 10, no
    // settings type 9.
    flclientbase::RCAccessControl Load(int32_t side) const;
    // The same, into the record.
    void Load(flclientbase::RCAccessControl& record, int32_t side) const;
    // A type-3 record with the side's stored custom rights (a stored value outside 0 to 2 reads as 2).
    // Another side gives type 10, no settings type 9.
    flclientbase::RCAccessControl LoadCustom(int32_t side) const;
    // Applies the side's hidden access-control settings to the record. No hidden settings are defined, so
    // it changes nothing.
    void LoadHidden(flclientbase::RCAccessControl& record, int32_t side) const;
    // Writes the record's type and rights to the side's settings; nothing for another side or without
    // settings.
    void Save(int32_t side, const flclientbase::RCAccessControl& record) const;

private:
    std::shared_ptr<flsettings::ISettings> m_settings;
};

}  // namespace flshared
