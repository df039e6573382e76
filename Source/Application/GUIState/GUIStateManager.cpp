#include "Application/GUIState/GUIStateManager.h"

#include <utility>

namespace flgui {

namespace {

GUIStateManager::Creator& Installed() {
    static GUIStateManager::Creator creator;
    return creator;
}

}  // namespace

GUIStateManager::GUIStateManager(std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc)
    : m_ipc(std::move(ipc)) {}

GUIStateManager::~GUIStateManager() = default;

std::shared_ptr<GUIStateManager> GUIStateManager::Create(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc) {
    if (Installed()) return Installed()(std::move(ipc));
    return std::make_shared<GUIStateManager>(std::move(ipc));
}

void GUIStateManager::SetCreator(Creator creator) { Installed() = std::move(creator); }

void GUIStateManager::AddState(std::shared_ptr<IGUIState> state) {
    if (!state) return;
    std::lock_guard lock(m_mutex);
    m_states.push_back(std::move(state));
}

void GUIStateManager::InitializeStates() {
    const auto states = States();
    const auto self = shared_from_this();
    for (const auto& state : states) state->Start(self);
}

void GUIStateManager::Shutdown() {
    std::vector<std::shared_ptr<IGUIState>> stopped;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& state : m_states) state->Stop();
        stopped.swap(m_states);
    }
    // The states are released outside the lock.
}

std::vector<std::shared_ptr<IGUIState>> GUIStateManager::States() const {
    std::lock_guard lock(m_mutex);
    return m_states;
}

}  // namespace flgui
