#pragma once

#include <memory>

#include "Application/GUIState/IGUIState.h"

namespace flgui {

// The GUI state that reports whether the client is connecting to a partner or a meeting. Not built yet:
// starting and stopping it do nothing.
class CConnectingState : public IGUIState, public std::enable_shared_from_this<CConnectingState> {
public:
    CConnectingState();
    ~CConnectingState() override;

    void Start(const std::shared_ptr<GUIStateManager>& manager) override;
    void Stop() override;
};

}  // namespace flgui
