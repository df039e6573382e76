#include "Core/InterProcess/SecureNetwork/NetworkCallbackHandle.h"

#include <boost/format.hpp>
#include <memory>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"

namespace flinterprocessbase {

NetworkCallbackHandle::NetworkCallbackHandle(flstd::SignalConnection connection,
                                             const boost::uuids::uuid& registrationId,
                                             std::function<void()> forget)
    : NetworkCallbackHandleBase(std::make_shared<flstd::SignalConnection>(std::move(connection))),
      m_registrationId(registrationId),
      m_forget(std::move(forget)) {
    FL_LOG_FORMAT(
        LogLevelInfo,
        boost::wformat(L"InterProcessBase::SecureNetworkCallbackHandle created (RegistrationID: %1%)") %
            UuidToString(m_registrationId, UuidFormPlain));
}

NetworkCallbackHandle::~NetworkCallbackHandle() {
    NetworkCallbackHandle::Release();
    FL_LOG_FORMAT(
        LogLevelInfo,
        boost::wformat(L"InterProcessBase::SecureNetworkCallbackHandle destroyed (RegistrationID: %1%)") %
            UuidToString(m_registrationId, UuidFormPlain));
}

void NetworkCallbackHandle::Release() {
    NetworkCallbackHandleBase::Release();
    Forget();
    const auto ipc = InterProcessHolder::Get();
    if (!ipc) return;
    flhelper::BCommand command = SecureNetwork::MakeUnregisterCommand(m_registrationId);
    ipc->SendCommand(command, SecureNetwork::NetworkSideMask, {}, 0, false);
}

void NetworkCallbackHandle::Forget() {
    std::call_once(m_forgotten, [this] {
        if (m_forget) std::exchange(m_forget, {})();
    });
}

}  // namespace flinterprocessbase
