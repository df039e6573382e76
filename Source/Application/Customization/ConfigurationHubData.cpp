#include "Application/Customization/ConfigurationHubData.h"

#include <map>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Shared/GuiLanguage.h"
#include "Core/Management/ClientBase/FeatureFlags.h"
#include "Core/Management/ClientBase/UserLocale.h"
#include "Core/Settings/Configuration/DecisionDataValue.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flapplication {

namespace {

using flconfiguration::DecisionDataValue;

constexpr wchar_t ClientIDOfTSUserKey[] = L"ClientIDOfTSUser";

void SendSupportedFeatures(flsettings::ISettings& settings, flconfiguration::IConfigurationHub& hub) {
    const uint32_t features = flclientbase::ComputeSupportedFeatureFlags(settings);
    hub.SetDecisionDataValue({{ConfigurationHubData::SupportedFeatures1,
                               DecisionDataValue::FromInt(static_cast<int32_t>(features))}});
}

void SendSessionCorvaneId(flsettings::ISettings& settings, flconfiguration::IConfigurationHub& hub) {
    const int32_t id = settings.GetInt(ClientIDOfTSUserKey);
    if (id == 0) return;
    hub.SetDecisionDataValue({{ConfigurationHubData::SessionCorvaneID, DecisionDataValue::FromInt(id)}});
}

}  // namespace

ConfigurationHubData::ConfigurationHubData(std::shared_ptr<flsettings::ISettings> userSettings,
                                           std::shared_ptr<flconfiguration::IConfigurationHub> configHub)
    : m_userSettings(std::move(userSettings)), m_configHub(std::move(configHub)) {
    if (!m_userSettings || !m_configHub) {
        FL_LOG(LogLevelError,
               L"ConfigurationHubData::ConfigurationHubData: configHub or userSettings not available");
    }
}

void ConfigurationHubData::SetInitialData() {
    if (!m_userSettings || !m_configHub) return;
    std::map<uint32_t, DecisionDataValue> values;
    values.emplace(ClientLanguage, DecisionDataValue::FromWideString(flshared::GetGuiLanguage()));
    values.emplace(UserLanguage, DecisionDataValue::FromWideString(GetUserLanguageCode()));
    if (const int32_t id = m_userSettings->GetInt(ClientIDOfTSUserKey); id != 0)
        values.emplace(SessionCorvaneID, DecisionDataValue::FromInt(id));
    m_configHub->SetDecisionDataValue(values);
}

void ConfigurationHubData::RegisterForChanges() {
    if (!m_userSettings || !m_configHub) return;
    // The handlers read the current settings, not the value the notification carries.
    const auto supportedFeatures = [settings = m_userSettings, hub = m_configHub] {
        SendSupportedFeatures(*settings, *hub);
    };
    m_isManagedDeviceConnection =
        m_userSettings->ConnectSettingChanged(L"IsManagedDevice", supportedFeatures, false);
    m_chatToThisMachineConnection =
        m_userSettings->ConnectSettingChanged(L"ChatToThisMachine", supportedFeatures, false);
    m_hideOnlineStateConnection =
        m_userSettings->ConnectSettingChanged(L"HideOnlineStateOfFL", supportedFeatures, false);
    m_clientIdOfTSUserConnection = m_userSettings->ConnectSettingChanged(
        ClientIDOfTSUserKey,
        [settings = m_userSettings, hub = m_configHub] { SendSessionCorvaneId(*settings, *hub); }, false);
}

}  // namespace flapplication
