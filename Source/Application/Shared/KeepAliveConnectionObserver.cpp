#include "Application/Shared/KeepAliveConnectionObserver.h"

#include <mutex>
#include <utility>

#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flshared {

namespace {

constexpr wchar_t LoggedInSetting[] = L"Is_Logged_In";
constexpr wchar_t ClientIdSetting[] = L"ClientIdOfSession";

bool IsOnlineIn(const flsettings::ISettings& settings) {
    return settings.GetBool(LoggedInSetting) && settings.GetInt(ClientIdSetting) > 0;
}

}  // namespace

// Shared with the settings slots, which hold it weakly, so a slot that runs while the observer dies finds
// nothing to call.
struct KeepAliveConnectionObserver::State {
    std::mutex mutex;
    Callback callback;
    bool keep = false;
    // What the last look at the settings found; a call is due only on a change from false to true.
    bool wasOnline = false;
    // Serialises the callback calls of concurrent setting writes and lets the destructor wait for one.
    std::mutex callMutex;
};

KeepAliveConnectionObserver::KeepAliveConnectionObserver()
    : KeepAliveConnectionObserver(SettingsHolder::Get()) {}

KeepAliveConnectionObserver::KeepAliveConnectionObserver(std::shared_ptr<flsettings::ISettings> settings)
    : m_settings(std::move(settings)), m_state(std::make_shared<State>()) {
    if (!m_settings) return;
    m_state->wasOnline = IsOnlineIn(*m_settings);
    const std::weak_ptr<State> weakState = m_state;
    const std::weak_ptr<flsettings::ISettings> weakSettings = m_settings;
    auto onChange = [weakState, weakSettings](const std::wstring&, const flsettings::SettingValue&) {
        const auto state = weakState.lock();
        const auto settings = weakSettings.lock();
        if (!state || !settings) return;
        std::lock_guard callLock(state->callMutex);
        Callback callback;
        {
            std::lock_guard lock(state->mutex);
            const bool online = IsOnlineIn(*settings);
            const bool cameOnline = online && !state->wasOnline;
            state->wasOnline = online;
            if (!cameOnline || !state->callback) return;
            callback = state->callback;
            if (!state->keep) state->callback = nullptr;
        }
        callback();
    };
    m_loggedInConnection = m_settings->ConnectValueChanged(LoggedInSetting, onChange, false);
    m_clientIdConnection = m_settings->ConnectValueChanged(ClientIdSetting, onChange, false);
}

KeepAliveConnectionObserver::~KeepAliveConnectionObserver() {
    m_loggedInConnection.disconnect();
    m_clientIdConnection.disconnect();
    // A call under way on another thread finishes before the observer is gone.
    std::lock_guard callLock(m_state->callMutex);
    std::lock_guard lock(m_state->mutex);
    m_state->callback = nullptr;
}

KeepAliveConnectionObserver::RegisterResult KeepAliveConnectionObserver::Register(Callback callback,
                                                                                  bool keep) {
    if (!callback || !m_settings) return RegisterRefused;
    bool online = false;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->callback) return RegisterAlreadyRegistered;
        online = IsOnlineIn(*m_settings);
        m_state->wasOnline = online;
        if (!online || keep) {
            m_state->callback = callback;
            m_state->keep = keep;
        }
    }
    if (!online) return RegisterWaiting;
    callback();
    return RegisterCalledAtOnce;
}

void KeepAliveConnectionObserver::Unregister() {
    std::lock_guard lock(m_state->mutex);
    m_state->callback = nullptr;
    m_state->keep = false;
}

bool KeepAliveConnectionObserver::IsOnline() const { return m_settings && IsOnlineIn(*m_settings); }

}  // namespace flshared
