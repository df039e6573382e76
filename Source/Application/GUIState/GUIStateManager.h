#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Application/GUIState/IGUIState.h"

namespace flinterprocessbase {
class IInterProcessBase;
}  // namespace flinterprocessbase

namespace flgui {

// Keeps the GUI states of the user interface and starts and stops them together. States start in the order
// they were added. Not built yet beyond its list: the commands that report the states to the service come
// with the GUI states themselves; until then the manager keeps the IPC object it was made with and
// handles no command.
class GUIStateManager : public std::enable_shared_from_this<GUIStateManager> {
public:
    using Creator = std::function<std::shared_ptr<GUIStateManager>(
        std::shared_ptr<flinterprocessbase::IInterProcessBase>)>;

    explicit GUIStateManager(std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc);
    virtual ~GUIStateManager();

    GUIStateManager(const GUIStateManager&) = delete;
    GUIStateManager& operator=(const GUIStateManager&) = delete;

    // Makes the manager over the IPC object through the installed creator; without one, this class.
    static std::shared_ptr<GUIStateManager> Create(
        std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    // Appends the state to the list (an empty pointer is ignored).
    virtual void AddState(std::shared_ptr<IGUIState> state);
    // Starts every state in list order, handing it this manager. The list is copied first, so a state may
    // add another while it starts; that one starts with the next call.
    virtual void InitializeStates();
    // Stops every state in list order and empties the list.
    virtual void Shutdown();

    // The states in list order.
    std::vector<std::shared_ptr<IGUIState>> States() const;
    const std::shared_ptr<flinterprocessbase::IInterProcessBase>& Ipc() const { return m_ipc; }

private:
    const std::shared_ptr<flinterprocessbase::IInterProcessBase> m_ipc;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<IGUIState>> m_states;
};

}  // namespace flgui
