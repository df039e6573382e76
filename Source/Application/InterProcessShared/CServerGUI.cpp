#include "Application/InterProcessShared/CServerGUI.h"

#include <mutex>
#include <utility>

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
