#include "Core/Management/ControlCenter/ControlCenterCallbackHandle.h"

#include <boost/format.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <memory>
#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Management/ControlCenter/ControlCenterMessage.h"

namespace flinterprocessbase {

namespace {

boost::wformat Described(const wchar_t* what, uint8_t commandType, uint8_t commandClass,
                         const boost::uuids::uuid& callbackId) {
    return boost::wformat(
               L"flclientbase::ControlCenterCallbackHandle %1% (Command Type: %2%, Command Class: %3%, "
               L"Command UUID: %4%)") %
           what % static_cast<unsigned>(commandType) % static_cast<unsigned>(commandClass) %
           flstd::Utf8ToWide(boost::uuids::to_string(callbackId));
}

}  // namespace

ControlCenterCallbackHandle::ControlCenterCallbackHandle(uint8_t commandClass, uint8_t commandType,
                                                         const boost::uuids::uuid& callbackId,
                                                         flstd::SignalConnection connection,
                                                         std::function<void()> forget)
    : NetworkCallbackHandleBase(std::make_shared<flstd::SignalConnection>(std::move(connection))),
      m_commandClass(commandClass),
      m_commandType(commandType),
      m_callbackId(callbackId),
      m_forget(std::move(forget)) {
    FL_LOG_FORMAT(LogLevelVerbose, Described(L"created", m_commandType, m_commandClass, m_callbackId));
}

ControlCenterCallbackHandle::~ControlCenterCallbackHandle() {
    ControlCenterCallbackHandle::Release();
    FL_LOG_FORMAT(LogLevelVerbose, Described(L"destroyed", m_commandType, m_commandClass, m_callbackId));
}

void ControlCenterCallbackHandle::Release() {
    std::call_once(m_released, [this] {
        NetworkCallbackHandleBase::Release();
        if (m_forget) std::exchange(m_forget, {})();
        const auto ipc = InterProcessHolder::Get();
        if (!ipc) {
            FL_LOG(LogLevelVerbose,
                   L"ControlCenterCallbackHandle::ControlCenterCallbackHandle ipcBase is NULL");
            return;
        }
        flhelper::BCommand message = controlcenter::MakeMessage(controlcenter::FunctionReleasePacketCallback);
        message.AddParamInt32(2, m_commandClass);
        message.AddParamUInt8(3, m_commandType);
        message.AddParamUuid(4, m_callbackId);
        ipc->SendCommand(message, controlcenter::NetworkSideMask, {}, 0, false);
    });
}

}  // namespace flinterprocessbase
