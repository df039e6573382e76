#include "Core/InterProcess/GUI/IInterProcessGUI.h"

namespace flinterprocessbase {

IInterProcessGUI::~IInterProcessGUI() = default;

}  // namespace flinterprocessbase
