#pragma once

#include <memory>

namespace flgui {

class GUIStateManager;

// One piece of state that the user interface reports to the service (the own ID label, whether a meeting
// connection stands, whether the client is connecting). The GUI state manager starts and stops it.
class IGUIState {
public:
    virtual ~IGUIState();

    // Begins to follow the state; the manager is the one the state was added to.
    virtual void Start(const std::shared_ptr<GUIStateManager>& manager) = 0;
    // Stops following it.
    virtual void Stop() = 0;
};

}  // namespace flgui
