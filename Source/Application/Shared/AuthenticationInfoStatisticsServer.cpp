#include "Application/Shared/AuthenticationInfoStatisticsServer.h"

#include <cstdint>

#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"

namespace flshared {
namespace {

using Message = statisticsevents::fl::common::AuthenticationInfosServer;

// The enumerations of the schema are open: a number without a name is kept as it is.
template <typename Enum>
Enum AsEnum(int value) {
    return static_cast<Enum>(value);
}

}  // namespace

AuthenticationInfoStatisticsServer::AuthenticationInfoStatisticsServer() = default;

AuthenticationInfoStatisticsServer::~AuthenticationInfoStatisticsServer() = default;

void AuthenticationInfoStatisticsServer::SendAndReset(int actionId, int partnerId, int result) {
    m_message.set_authentication_result(AsEnum<Message::AuthenticationResult>(result));
    CloseTry();
    m_message.set_action_id(static_cast<uint32_t>(actionId));
    m_message.set_partner_id(static_cast<uint32_t>(partnerId));
    *m_message.mutable_generic_information() = flclientstatistics::CreateGenericCoreData();
    flhelper::SendStatisticsEvent(
        flclientstatistics::ClientStatisticsEvents::Get(flclientstatistics::ClientEvent::SH_LOGIN_SRV),
        m_message);
    m_message.Clear();
}

void AuthenticationInfoStatisticsServer::SetInfoField4(int value) {
    m_message.set_refusal_reason(AsEnum<Message::RefusalReason>(value));
}

void AuthenticationInfoStatisticsServer::SetInfoField5(int value) {
    m_message.set_last_attempt_index(value - 1);
}

void AuthenticationInfoStatisticsServer::SetTryField1(int value) {
    m_try.set_authentication_type(AsEnum<Message::AuthenticationType>(value));
    m_tryPending = true;
}

void AuthenticationInfoStatisticsServer::SetTryField2(int value) {
    m_try.set_retry_counter(static_cast<uint32_t>(value));
    m_tryPending = true;
}

void AuthenticationInfoStatisticsServer::SetTryField3(int value) {
    m_try.set_retry_reason(AsEnum<Message::RetryKind>(value));
    m_tryPending = true;
}

void AuthenticationInfoStatisticsServer::SetTryField6(int value) {
    m_try.set_password_kind(AsEnum<Message::PasswordKind>(value));
    m_tryPending = true;
}

void AuthenticationInfoStatisticsServer::SetInfoField8(int value) {
    m_message.set_blocked_seconds(static_cast<uint32_t>(value));
}

void AuthenticationInfoStatisticsServer::SetInfoField9(int value) {
    m_message.set_blocking_round(static_cast<uint32_t>(value));
}

void AuthenticationInfoStatisticsServer::AddInfoField7Values(const std::vector<int>& values) {
    for (const int value : values) {
        m_message.add_offered_authentication_types(AsEnum<Message::AuthenticationType>(value));
    }
}

void AuthenticationInfoStatisticsServer::SetTryField4(int value) {
    m_try.set_matched_password_index(static_cast<uint32_t>(value));
    m_tryPending = true;
}

void AuthenticationInfoStatisticsServer::SetTryField5(int value) {
    m_try.set_password_count(static_cast<uint32_t>(value));
    m_tryPending = true;
}

void AuthenticationInfoStatisticsServer::CloseTry() {
    if (!m_tryPending) return;
    m_message.add_authentication_tries()->CopyFrom(m_try);
    m_try.Clear();
    m_tryPending = false;
}

}  // namespace flshared
