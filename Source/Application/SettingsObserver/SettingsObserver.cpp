#include "Application/SettingsObserver/SettingsObserver.h"

#include <functional>

#include "Application/InterProcessShared/CServerGUI.h"
#include "Application/VoIPControl/SendClientFeatureState.h"
#include "Core/InterProcess/Shared/InterProcessShared.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flgui {

namespace {

constexpr wchar_t HideOnlineStateOfFL[] = L"HideOnlineStateOfFL";
constexpr wchar_t ChatToThisMachine[] = L"ChatToThisMachine";
constexpr wchar_t SecurityPasswordStrength[] = L"Security_PasswordStrength";
constexpr wchar_t Username[] = L"Username";
constexpr wchar_t AlwaysOnline[] = L"Always_Online";
constexpr wchar_t PresentationAutostart[] = L"AccessControl\\AC_Pres_Autostart";
constexpr wchar_t SecurityAdminrights[] = L"Security_Adminrights";

// Sends the wake-up over the process-wide IPC object; nothing is sent while it is not the user-interface
// one.
void SendWakeup(uint8_t identifier, bool value) {
    if (const auto interProcess = flshared::InterProcessShared::FromHolder())
        interProcess->SendWakeupCommandInt(identifier, value ? 1 : 0);
}

}  // namespace

SettingsObserver::SettingsObserver(const std::shared_ptr<flsettings::ISettings>& settings)
    : m_settings(settings) {}

SettingsObserver::~SettingsObserver() = default;

std::shared_ptr<SettingsObserver> SettingsObserver::Create(
    const std::shared_ptr<flsettings::ISettings>& settings) {
    std::shared_ptr<SettingsObserver> observer(new SettingsObserver(settings));
    observer->Connect();
    return observer;
}

void SettingsObserver::Connect() {
    const std::shared_ptr<flsettings::ISettings> settings = m_settings.lock();
    if (!settings) return;
    const std::weak_ptr<SettingsObserver> weak = weak_from_this();
    const auto onBool = [weak](void (SettingsObserver::*handler)(bool)) {
        return [weak, handler](const std::wstring&, bool previous) {
            if (const auto self = weak.lock()) (self.get()->*handler)(previous);
        };
    };
    const auto ignoreBool = [](const std::wstring&, bool) {};

    m_connections.emplace_back(settings->ConnectBoolChanged(
        HideOnlineStateOfFL, onBool(&SettingsObserver::OnHideOnlineStateChanged), false));
    m_connections.emplace_back(settings->ConnectBoolChanged(
        ChatToThisMachine, onBool(&SettingsObserver::OnChatToThisMachineChanged), false));
    m_connections.emplace_back(settings->ConnectIntChanged(
        SecurityPasswordStrength,
        [weak](const std::wstring&, int32_t previous) {
            if (const auto self = weak.lock()) self->OnPasswordStrengthChanged(previous);
        },
        false));
    // Watched without a reaction of their own on this side.
    m_connections.emplace_back(settings->ConnectStringChanged(
        Username, [](const std::wstring&, const std::wstring&) {}, false));
    m_connections.emplace_back(settings->ConnectBoolChanged(AlwaysOnline, ignoreBool, false));
    m_connections.emplace_back(settings->ConnectBoolChanged(
        PresentationAutostart, onBool(&SettingsObserver::OnPresentationAutostartChanged), false));
    m_connections.emplace_back(settings->ConnectBoolChanged(
        SecurityAdminrights, onBool(&SettingsObserver::OnAdminRightsChanged), false));
}

void SettingsObserver::OnHideOnlineStateChanged(bool previous) {
    const auto settings = m_settings.lock();
    if (!settings || settings->GetBool(HideOnlineStateOfFL) == previous) return;
    SendClientFeatureState(true);
}

void SettingsObserver::OnChatToThisMachineChanged(bool previous) {
    const auto settings = m_settings.lock();
    if (!settings) return;
    const bool chat = settings->GetBool(ChatToThisMachine);
    if (chat == previous) return;
    // The service is told that chat is off, hence the inverted value.
    SendWakeup(ChatDisabledWakeupCommand, !chat);
    SendClientFeatureState(false);
}

void SettingsObserver::OnPasswordStrengthChanged(int32_t previous) {
    const auto settings = m_settings.lock();
    if (!settings) return;
    const int32_t strength = settings->GetInt(SecurityPasswordStrength);
    if (strength == previous) return;
    if (const std::shared_ptr<CServerGUI> server = CServerGUI::GetInstance())
        server->EnforcePasswordSecurity(strength);
}

void SettingsObserver::OnPresentationAutostartChanged(bool previous) {
    const auto settings = m_settings.lock();
    if (!settings) return;
    const bool autostart = settings->GetBool(PresentationAutostart);
    if (autostart == previous) return;
    SendWakeup(PresentationAutostartWakeupCommand, autostart);
}

void SettingsObserver::OnAdminRightsChanged(bool previous) {
    const auto settings = m_settings.lock();
    if (!settings) return;
    const bool adminRights = settings->GetBool(SecurityAdminrights);
    if (adminRights == previous) return;
    SendWakeup(AdminRightsWakeupCommand, adminRights);
}

}  // namespace flgui
