#pragma once

#include <memory>

#include "Application/GUIState/IGUIState.h"

namespace flgui {

// The GUI state that reports whether a meeting connection stands. Not built yet: starting and stopping it do
// nothing.
class MeetingConnectionState : public IGUIState, public std::enable_shared_from_this<MeetingConnectionState> {
public:
    MeetingConnectionState();
    ~MeetingConnectionState() override;

    void Start(const std::shared_ptr<GUIStateManager>& manager) override;
    void Stop() override;
};

}  // namespace flgui
