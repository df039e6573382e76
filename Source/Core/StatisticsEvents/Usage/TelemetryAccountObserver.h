#pragma once

#include <memory>
#include <vector>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Std/nn.h"

namespace flaccount {
class IAccount;
}

namespace flguibackend {

class IBehavioralStatisticsHandler;

// Reports the account's sign-in and sign-up as usage events: type 2 (event), caused by the user, category
// "User-Account", action "signed-in" when the login state becomes 4 (logged in), "signed-up" when an
// account was created. Other login states send nothing. The callbacks hold the observer weakly, so nothing
// is reported once it is gone.
class TelemetryAccountObserver : public std::enable_shared_from_this<TelemetryAccountObserver> {
    struct Token {};

public:
    // Makes the observer and connects it to the account's login-state and sign-up signals.
    static std::shared_ptr<TelemetryAccountObserver> Create(
        flstd::nn<std::shared_ptr<flaccount::IAccount>> account,
        std::shared_ptr<IBehavioralStatisticsHandler> handler);

    TelemetryAccountObserver(Token, flstd::nn<std::shared_ptr<flaccount::IAccount>> account,
                             std::shared_ptr<IBehavioralStatisticsHandler> handler);
    TelemetryAccountObserver(const TelemetryAccountObserver&) = delete;
    TelemetryAccountObserver& operator=(const TelemetryAccountObserver&) = delete;

private:
    void Init();
    void Report(const char* action);

    std::weak_ptr<TelemetryAccountObserver> m_weakThis;
    flstd::nn<std::shared_ptr<flaccount::IAccount>> m_account;
    std::shared_ptr<IBehavioralStatisticsHandler> m_handler;
    std::vector<flstd::SignalConnection> m_connections;
};

}  // namespace flguibackend
