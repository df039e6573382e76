#include "Core/Management/ManagedDevice/Ipc/InterProcessSignal.h"

#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceFunction.h"

namespace MDv2::InterProcess::detail {

void SendUnsubscribe(const std::weak_ptr<Dependencies::IManagedDeviceIpcFacade>& facade,
                     const boost::uuids::uuid& subscription) {
    if (subscription.is_nil()) return;
    const auto live = facade.lock();
    if (!live) return;
    using namespace flhelper::ManagedDeviceV2Internal;
    flhelper::BCommand command(CommandType, CommandClass);
    command.AddParamUInt32(ParamFunction, static_cast<uint32_t>(Function::Unsubscribe));
    command.AddParamUInt32(ParamFunctionType, static_cast<uint32_t>(FunctionType::Request));
    command.AddParamUuid(ParamData, subscription);
    live->SendCommand(command, ServiceProcessMask, {});
}

}  // namespace MDv2::InterProcess::detail
