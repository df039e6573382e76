#include "Application/GUIState/IGUIState.h"

namespace flgui {

IGUIState::~IGUIState() = default;

}  // namespace flgui
