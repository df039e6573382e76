#include "Application/InterProcessShared/InterProcessShared.h"

#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"

namespace flshared {

void InterProcessShared::SendWakeupCommandInt(uint32_t commandId, uint8_t value) {
    const std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess =
        flinterprocessbase::InterProcessHolder::Get();
    if (!interProcess) {
        FL_LOG_FORMAT(LogLevelWarning,
                      boost::wformat(L"InterProcessShared::SendWakeupCommandInt: no inter-process object, "
                                     L"wake-up command %1% not sent") %
                          commandId);
        return;
    }
    flhelper::BCommand command(WakeupCommandType, WakeupCommandClass);
    command.AddParamUInt32(1, commandId);
    command.AddParamUInt8(4, value);
    interProcess->SendCommand(command, WakeupDestination, {}, 0, false);
}

}  // namespace flshared
