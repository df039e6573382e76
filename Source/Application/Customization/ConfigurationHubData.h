#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>

namespace flsettings {
class ISettings;
}
namespace flconfiguration {
class IConfigurationHub;
}

namespace flapplication {

// Keeps the session-feature configuration hub informed of the client's languages, supported features and
// the ID of the operating-system session's partner. Destroying it ends its subscriptions.
class ConfigurationHubData {
public:
    // Decision-data types this object sends.
    static constexpr uint32_t ClientLanguage = 8;
    static constexpr uint32_t SupportedFeatures1 = 10;
    static constexpr uint32_t SessionCorvaneID = 15;
    static constexpr uint32_t UserLanguage = 19;

    // Logs an error when either is missing; SetInitialData and RegisterForChanges then do nothing.
    ConfigurationHubData(std::shared_ptr<flsettings::ISettings> userSettings,
                         std::shared_ptr<flconfiguration::IConfigurationHub> configHub);

    // One call to the hub: the user-interface language, the user's language and, when "ClientIDOfTSUser"
    // is not 0, that ID.
    void SetInitialData();
    // From now on: a change of "IsManagedDevice", "ChatToThisMachine" or "HideOnlineStateOfFL" sends the
    // supported features afresh; a change of "ClientIDOfTSUser" sends the ID unless it is 0. Calling it
    // again replaces the earlier subscriptions.
    void RegisterForChanges();

private:
    std::shared_ptr<flsettings::ISettings> m_userSettings;
    std::shared_ptr<flconfiguration::IConfigurationHub> m_configHub;
    boost::signals2::scoped_connection m_isManagedDeviceConnection;
    boost::signals2::scoped_connection m_chatToThisMachineConnection;
    boost::signals2::scoped_connection m_hideOnlineStateConnection;
    boost::signals2::scoped_connection m_clientIdOfTSUserConnection;
};

}  // namespace flapplication
