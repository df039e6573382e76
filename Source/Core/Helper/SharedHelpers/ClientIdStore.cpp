#include "Core/Helper/SharedHelpers/ClientIdStore.h"

#include <map>
#include <mutex>

#include "Core/Helper/NetworkAddress/HostPort.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flhelper {
namespace {

struct ClientIdState {
    std::mutex mutex;
    std::map<std::wstring, int32_t> idByHost;
    int32_t currentId = 0;
};

ClientIdState& State() {
    static ClientIdState state;
    return state;
}

bool UsesCustomServer(const std::shared_ptr<flsettings::ISettings>& settings) {
    return settings && settings->GetBool(SettingsNames::Uses_CustomServer);
}

}  // namespace

void SetValueForClientId(const std::shared_ptr<flsettings::ISettings>& settings, int32_t clientId,
                         const std::wstring& serverAddress) {
    const std::wstring host = GetHostPart(serverAddress);
    // The settings are read before the lock is taken: a settings slot may call back into this store.
    bool makeCurrent = host.empty() || !UsesCustomServer(settings);
    if (!makeCurrent) makeCurrent = settings && host == settings->GetString(SettingsNames::Gatewayname);

    ClientIdState& state = State();
    std::lock_guard lock(state.mutex);
    if (makeCurrent) state.currentId = clientId;
    state.idByHost[host] = clientId;
}

int32_t GetValueForClientId(const std::shared_ptr<flsettings::ISettings>& settings,
                            const std::wstring& serverAddress) {
    const bool useCurrent = serverAddress.empty() || !UsesCustomServer(settings);
    const std::wstring host = useCurrent ? std::wstring() : GetHostPart(serverAddress);

    ClientIdState& state = State();
    std::lock_guard lock(state.mutex);
    if (useCurrent) return state.currentId;
    const auto entry = state.idByHost.find(host);
    return entry == state.idByHost.end() ? 0 : entry->second;
}

void ResetClientIdStoreForTests() {
    ClientIdState& state = State();
    std::lock_guard lock(state.mutex);
    state.idByHost.clear();
    state.currentId = 0;
}

}  // namespace flhelper
