#include "Core/Helper/RemoteAccess/AuthenticationRAApiSetup.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <utility>

#include "Core/Helper/Command/BCommandClass.h"
#include "Core/Helper/Version/Edition.h"

namespace flshared {

std::shared_ptr<AuthenticationRAApiSetup> AuthenticationRAApiSetup::Create(
    std::weak_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!flversion::EditionRule97()) return nullptr;
    return std::make_shared<AuthenticationRAApiSetup>(PrivateTag{}, std::move(interProcess));
}

AuthenticationRAApiSetup::AuthenticationRAApiSetup(
    PrivateTag, std::weak_ptr<flinterprocessbase::IInterProcessBase> interProcess)
    : m_interProcess(std::move(interProcess)) {}

void AuthenticationRAApiSetup::Initialize() {
    flhelper::BCommand request(RequestCommandType, flhelper::Commands::BCommandClass_InterProcess);
    const auto interProcess = m_interProcess.lock();
    const std::weak_ptr<AuthenticationRAApiSetup> weakSelf = weak_from_this();
    if (!interProcess || weakSelf.expired()) {
        // Nothing is sent, so nothing will answer: waiters get "no data" instead of waiting for ever.
        m_event.Set(StateNoAnswer, true);
        return;
    }
    m_event.Reset();
    // Bound weakly: an answer that arrives after the object is gone is dropped.
    auto onAnswer = [weakSelf](const flhelper::BCommand& answer, uint8_t result) {
        if (const auto self = weakSelf.lock()) self->OnAnswer(answer, result);
    };
    const uint32_t commandId = interProcess->SendCommand(request, ServiceProcessType, std::move(onAnswer),
                                                         RequestTimeoutSeconds, false);
    // A refused command is never answered either. A callback made during the send has set the event already.
    if (commandId == 0 && m_event.GetState() == flstd::Event::NotSignalled) m_event.Set(StateNoAnswer, true);
}

void AuthenticationRAApiSetup::OnAnswer(const flhelper::BCommand& answer, uint8_t result) {
    if (result != flinterprocessbase::IInterProcessBase::ResultAnswerReceived) {
        m_event.Set(StateNoAnswer, true);
        return;
    }
    const auto status = answer.GetParamUInt32Optional(ParamStatus);
    if (status && *status == 0) {
        std::lock_guard lock(m_mutex);
        m_data = answer.GetParam(ParamData);
        m_flag = answer.GetParamBool(ParamFlag).second;
    }
    m_event.Set(StateAnswered, true);
}

void AuthenticationRAApiSetup::Wait() { m_event.Wait(boost::posix_time::pos_infin); }

flstd::ByteArrayWrapper AuthenticationRAApiSetup::WaitForResult() {
    Wait();
    std::lock_guard lock(m_mutex);
    // The buffer is writable through any copy, so callers get bytes of their own.
    return m_data.DeepCopy();
}

bool AuthenticationRAApiSetup::WaitForFlag() {
    Wait();
    std::lock_guard lock(m_mutex);
    return m_flag;
}

bool AuthenticationRAApiSetup::WaitHasData() {
    Wait();
    std::lock_guard lock(m_mutex);
    return !m_data.IsEmpty();
}

}  // namespace flshared
