#include "Application/InterProcessShared/CServerGUI.h"

#include <mutex>
#include <utility>

#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/UserSettings/UserSettings.h"

namespace flgui {

namespace {

std::mutex g_mutex;
std::shared_ptr<CServerGUI> g_instance;

}  // namespace

CServerGUI::CServerGUI(std::weak_ptr<flshared::UserSettings> userSettings)
    : m_userSettings(std::move(userSettings)) {}

std::shared_ptr<CServerGUI> CServerGUI::Create(const std::shared_ptr<flshared::UserSettings>& userSettings) {
    return std::shared_ptr<CServerGUI>(new CServerGUI(userSettings));
}

std::shared_ptr<CServerGUI> CServerGUI::Create(
    std::shared_ptr<flapplication::AppSessionManager> sessionManager,
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> accountPictureCache) {
    std::shared_ptr<CServerGUI> server(
        new CServerGUI(std::dynamic_pointer_cast<flshared::UserSettings>(flshared::SettingsHolder::Get())));
    server->m_sessionManager = std::move(sessionManager);
    server->m_accountPictureCache = std::move(accountPictureCache);
    return server;
}

void CServerGUI::Start() {
    const std::shared_ptr<flshared::UserSettings> settings = m_userSettings.lock();
    if (!settings) return;
    std::lock_guard lock(m_connectionMutex);
    if (m_strengthConnection.connected()) return;
    std::weak_ptr<flshared::UserSettings> weakSettings = settings;
    m_strengthConnection = settings->ConnectIntChanged(
        flclientbase::PasswordSettingsNames::Security_PasswordStrength,
        [this, weakSettings](const std::wstring&, int32_t) {
            if (const auto current = weakSettings.lock())
                EnforcePasswordSecurity(
                    current->GetInt(flclientbase::PasswordSettingsNames::Security_PasswordStrength));
        },
        false);
}

void CServerGUI::Stop() {
    std::lock_guard lock(m_connectionMutex);
    m_strengthConnection.disconnect();
}

bool CServerGUI::IsStarted() const {
    std::lock_guard lock(m_connectionMutex);
    return m_strengthConnection.connected();
}

bool CServerGUI::EnsureSessionPassword(bool clear) {
    const std::shared_ptr<flshared::UserSettings> settings = m_userSettings.lock();
    return settings && settings->RenewDynamicPassword(clear);
}

void CServerGUI::EnforcePasswordSecurity(int32_t strength) {
    if (const std::shared_ptr<flshared::UserSettings> settings = m_userSettings.lock())
        settings->SetPasswordStrength(strength);
}

std::shared_ptr<CServerGUI> CServerGUI::GetInstance() {
    std::lock_guard lock(g_mutex);
    return g_instance;
}

void CServerGUI::SetInstance(std::shared_ptr<CServerGUI> server) {
    std::shared_ptr<CServerGUI> previous;
    {
        std::lock_guard lock(g_mutex);
        previous = std::exchange(g_instance, std::move(server));
    }
    // The previous object dies here, outside the lock.
}

void CServerGUI::ResetForTests() { SetInstance(nullptr); }

}  // namespace flgui
