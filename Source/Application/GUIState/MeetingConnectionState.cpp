#include "Application/GUIState/MeetingConnectionState.h"

namespace flgui {

MeetingConnectionState::MeetingConnectionState() = default;

MeetingConnectionState::~MeetingConnectionState() = default;

void MeetingConnectionState::Start(const std::shared_ptr<GUIStateManager>&) {}

void MeetingConnectionState::Stop() {}

}  // namespace flgui
