#include "Application/GUIState/CConnectingState.h"

namespace flgui {

CConnectingState::CConnectingState() = default;

CConnectingState::~CConnectingState() = default;

void CConnectingState::Start(const std::shared_ptr<GUIStateManager>&) {}

void CConnectingState::Stop() {}

}  // namespace flgui
