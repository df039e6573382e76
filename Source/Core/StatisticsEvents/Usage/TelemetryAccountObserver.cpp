#include "Core/StatisticsEvents/Usage/TelemetryAccountObserver.h"

#include <string>
#include <utility>

#include "Core/Backend/Account/IAccount.h"
#include "Core/StatisticsEvents/Usage/IBehavioralStatisticsHandler.h"

namespace flguibackend {

namespace {

constexpr int32_t EventTypeEvent = 2;
constexpr char Category[] = "User-Account";
constexpr char SignedInAction[] = "signed-in";
constexpr char SignedUpAction[] = "signed-up";

}  // namespace

std::shared_ptr<TelemetryAccountObserver> TelemetryAccountObserver::Create(
    flstd::nn<std::shared_ptr<flaccount::IAccount>> account,
    std::shared_ptr<IBehavioralStatisticsHandler> handler) {
    auto observer =
        std::make_shared<TelemetryAccountObserver>(Token{}, std::move(account), std::move(handler));
    observer->Init();
    return observer;
}

TelemetryAccountObserver::TelemetryAccountObserver(Token,
                                                   flstd::nn<std::shared_ptr<flaccount::IAccount>> account,
                                                   std::shared_ptr<IBehavioralStatisticsHandler> handler)
    : m_account(std::move(account)), m_handler(std::move(handler)) {}

void TelemetryAccountObserver::Init() {
    m_weakThis = weak_from_this();
    const auto weak = m_weakThis;
    m_connections.push_back(
        m_account->ConnectLoginStateChanged([weak](flaccount::LoginState state, const flshared::ErrorCode&) {
            if (state != flaccount::LoginState::LoggedIn) return;
            if (const auto self = weak.lock()) self->Report(SignedInAction);
        }));
    m_connections.push_back(m_account->ConnectSignedUp([weak]() {
        if (const auto self = weak.lock()) self->Report(SignedUpAction);
    }));
}

void TelemetryAccountObserver::Report(const char* action) {
    if (!m_handler) return;
    m_handler->SendEventValues(EventTypeEvent, true, Category, action, std::string(), 0);
}

}  // namespace flguibackend
