#include "Core/InterProcess/GUI/IInterProcessGUI.h"

namespace flinterprocessbase {

IInterProcessGUI::~IInterProcessGUI() = default;

void IInterProcessGUI::SetConnectParameter(int32_t /*parameter*/) {}

bool IInterProcessGUI::Connect(int32_t /*value*/, bool /*first*/, bool /*second*/,
                               const IpcSettings& /*settings*/) {
    return false;
}

void IInterProcessGUI::ShutdownIPC() {}

}  // namespace flinterprocessbase
