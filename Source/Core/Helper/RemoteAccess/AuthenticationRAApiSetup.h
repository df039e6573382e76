#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/Event.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace flshared {

// Asks the local service once, over the inter-process channel, for the set-up data of the remote-access
// API authentication, and lets callers wait for the answer. The incoming-authentication code uses the data
// as the verifier of that authentication and offers the method only when data is present.
//
// The answer arrives on the channel's thread; callers wait on theirs. A wait ends when an answer came (state
// StateAnswered) or when none will come (StateNoAnswer: nothing could be sent, the service did not answer
// within the send's time-out, or the send failed).
class AuthenticationRAApiSetup : public std::enable_shared_from_this<AuthenticationRAApiSetup> {
public:
    // The request: class 1 (inter-process), type 121, no parameters, to process type 1.
    static constexpr uint8_t RequestCommandType = 121;
    static constexpr uint32_t ServiceProcessType = 1;
    static constexpr uint32_t RequestTimeoutSeconds = 5;
    // Answer parameters: 1 the data (bytes), 2 the status (u32, 0 = data present), 3 the flag (1 byte).
    static constexpr uint8_t ParamData = 1;
    static constexpr uint8_t ParamStatus = 2;
    static constexpr uint8_t ParamFlag = 3;

    // Event states after the wait.
    static constexpr int StateAnswered = 1;
    static constexpr int StateNoAnswer = 4;

    // A new set-up object when the edition uses the remote-access API (EditionRule97), else empty.
    static std::shared_ptr<AuthenticationRAApiSetup> Create(
        std::weak_ptr<flinterprocessbase::IInterProcessBase> interProcess);

    AuthenticationRAApiSetup(const AuthenticationRAApiSetup&) = delete;
    AuthenticationRAApiSetup& operator=(const AuthenticationRAApiSetup&) = delete;

    // Sends the request. When the inter-process object is gone (or refuses the command) nothing will
    // answer, and the waits end at once without data.
    void Initialize();

    // The answer to the request: with `result` not ResultAnswerReceived there is no answer; otherwise, when
    // the status is 0, the data and flag are taken. Wakes every waiter.
    void OnAnswer(const flhelper::BCommand& answer, uint8_t result);

    // Wait until the request is answered or cannot be (no time-out of their own: the send's time-out ends
    // them), then return a copy of the data, the flag, or whether there is data.
    flstd::ByteArrayWrapper WaitForResult();
    bool WaitForFlag();
    bool WaitHasData();

private:
    struct PrivateTag {};

public:
    AuthenticationRAApiSetup(PrivateTag, std::weak_ptr<flinterprocessbase::IInterProcessBase> interProcess);

private:
    void Wait();

    const std::weak_ptr<flinterprocessbase::IInterProcessBase> m_interProcess;
    // Manual reset: every wait after the answer returns at once.
    flstd::Event m_event{false};
    std::mutex m_mutex;
    flstd::ByteArrayWrapper m_data;
    bool m_flag = false;
};

}  // namespace flshared
