#pragma once

#include <boost/uuid/uuid.hpp>
#include <functional>
#include <mutex>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/InterProcess/Base/NetworkCallbackHandleBase.h"

namespace flinterprocessbase {

// A registration for received secure-channel commands of one class. Releasing it (also by destroying it)
// disconnects the callback, drops the registration's entry and tells the network side to forget the
// registration id; every release tells the network side again.
class NetworkCallbackHandle : public NetworkCallbackHandleBase {
public:
    // `forget` (may be empty) drops the registration's entry on the first release, after the callback is
    // disconnected.
    NetworkCallbackHandle(flstd::SignalConnection connection, const boost::uuids::uuid& registrationId,
                          std::function<void()> forget);
    ~NetworkCallbackHandle() override;

    void Release() override;

    const boost::uuids::uuid& GetRegistrationId() const noexcept { return m_registrationId; }

private:
    void Forget();

    const boost::uuids::uuid m_registrationId;
    std::function<void()> m_forget;
    std::once_flag m_forgotten;
};

}  // namespace flinterprocessbase
