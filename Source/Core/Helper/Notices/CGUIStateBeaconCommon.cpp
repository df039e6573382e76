#include "Core/Helper/Notices/CGUIStateBeaconCommon.h"

#include <exception>

#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"

namespace flshared {

CGUIStateBeaconCommon::CGUIStateBeaconCommon(int kind, int id, bool state)
    : flclientbase::CGUIStateBeacon(kind, id, state) {
    if (state) Notify(BuildStateCommand(true));
}

CGUIStateBeaconCommon::~CGUIStateBeaconCommon() {
    try {
        SetState(false);
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError)
            LogException(L"CGUIStateBeaconCommon: sending the end failed,", exception);
    } catch (...) {
        FL_LOG(LogLevelError, L"CGUIStateBeaconCommon: sending the end failed.");
    }
}

void CGUIStateBeaconCommon::Notify(const flhelper::BCommand& command) {
    const auto interProcess = flinterprocessbase::InterProcessHolder::Get();
    if (!interProcess) return;
    flhelper::BCommand copy(command);
    interProcess->SendCommand(copy, UserInterfaceProcessType, {}, 0, false);
}

}  // namespace flshared
