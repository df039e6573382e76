#include "Application/InterProcessShared/InterProcessShared.h"

#include <memory>
#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"

namespace flshared {

namespace {

// Sends a wake-up command with the id in parameter 1 and the value that `addValue` puts in.
template <class AddValue>
void SendWakeup(const wchar_t* operation, uint32_t commandId, AddValue addValue) {
    const std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess =
        flinterprocessbase::InterProcessHolder::Get();
    if (!interProcess) {
        FL_LOG_FORMAT(LogLevelWarning, boost::wformat(L"InterProcessShared::%1%: no inter-process object, "
                                                      L"wake-up command %2% not sent") %
                                           operation % commandId);
        return;
    }
    flhelper::BCommand command(InterProcessShared::WakeupCommandType, InterProcessShared::WakeupCommandClass);
    command.AddParamUInt32(1, commandId);
    addValue(command);
    interProcess->SendCommand(command, InterProcessShared::WakeupDestination, {}, 0, false);
}

InterProcessShared::IntraCommunicationJoiner& InstalledJoiner() {
    static InterProcessShared::IntraCommunicationJoiner joiner;
    return joiner;
}

}  // namespace

void InterProcessShared::SendWakeupCommandInt(uint32_t commandId, uint8_t value) {
    SendWakeup(L"SendWakeupCommandInt", commandId,
               [value](flhelper::BCommand& command) { command.AddParamUInt8(4, value); });
}

void InterProcessShared::SendWakeupCommandUInt64(uint32_t commandId, uint64_t value) {
    SendWakeup(L"SendWakeupCommandUInt64", commandId,
               [value](flhelper::BCommand& command) { command.AddParamUInt64(3, value); });
}

void InterProcessShared::SendWakeupCommandWideString(uint32_t commandId, const std::wstring& value) {
    SendWakeup(L"SendWakeupCommandWideString", commandId,
               [&value](flhelper::BCommand& command) { command.AddParamString(5, value); });
}

void InterProcessShared::SendWakeupCommandString(uint32_t commandId, const flstd::ByteArrayWrapper& value) {
    SendWakeup(L"SendWakeupCommandString", commandId,
               [&value](flhelper::BCommand& command) { command.AddParamBufferCopy(6, value); });
}

void InterProcessShared::StartIntraCommunication(
    const std::shared_ptr<flinterprocessbase::IIntraProcessEndpoint>& endpoint) {
    if (!InstalledJoiner()) {
        FL_LOG(LogLevelWarning,
               L"InterProcessShared::StartIntraCommunication: no in-process channel, endpoint not joined");
        return;
    }
    InstalledJoiner()(endpoint);
}

void InterProcessShared::SetIntraCommunicationJoiner(IntraCommunicationJoiner joiner) {
    InstalledJoiner() = std::move(joiner);
}

}  // namespace flshared
