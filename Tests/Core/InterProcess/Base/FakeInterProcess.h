#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace fltest {

// An inter-process object for tests: records every send and answers it the way the test chose, at once or
// when the test releases it (from any thread). Callbacks never run under the fake's lock, so they may
// send again.
class FakeInterProcess : public flinterprocessbase::IInterProcessBase {
public:
    enum class Mode {
        // The callback gets the configured answer and result before SendCommand returns.
        AnswerAtOnce,
        // The send is held until ReleaseNext or ReleaseAll.
        Hold,
        // SendCommand returns 0 and never calls the callback.
        Refuse,
    };

    struct Send {
        flhelper::BCommand command;
        uint32_t destinationMask = 0;
        uint32_t timeoutSeconds = 0;
        bool onlyToInitialised = false;
        bool hasCallback = false;
        uint32_t commandId = 0;
    };

    // Answers at once with an empty command and ResultAnswerReceived until told otherwise.
    FakeInterProcess() = default;

    void SetMode(Mode mode) {
        std::lock_guard lock(m_mutex);
        m_mode = mode;
    }

    // What AnswerAtOnce (and the argument-less ReleaseNext) hands the callback.
    void SetAnswer(const flhelper::BCommand& answer, uint8_t result = ResultAnswerReceived) {
        std::lock_guard lock(m_mutex);
        m_answer = answer;
        m_result = result;
    }

    uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask, ResultCallback callback,
                         uint32_t timeoutSeconds, bool onlyToInitialised) override {
        std::unique_lock lock(m_mutex);
        Send send;
        send.command = command;
        send.destinationMask = destinationMask;
        send.timeoutSeconds = timeoutSeconds;
        send.onlyToInitialised = onlyToInitialised;
        send.hasCallback = static_cast<bool>(callback);
        if (m_mode == Mode::Refuse) {
            m_sends.push_back(std::move(send));
            return 0;
        }
        send.commandId = ++m_lastCommandId;
        const uint32_t commandId = send.commandId;
        m_sends.push_back(std::move(send));
        if (m_mode == Mode::Hold) {
            m_held.push_back(std::move(callback));
            return commandId;
        }
        const flhelper::BCommand answer = m_answer;
        const uint8_t result = m_result;
        lock.unlock();
        if (callback) callback(answer, result);
        return commandId;
    }

    // What IsConnectedTo answers (false until set).
    void SetConnected(bool connected) {
        std::lock_guard lock(m_mutex);
        m_connected = connected;
    }
    bool IsConnectedTo() const override {
        std::lock_guard lock(m_mutex);
        return m_connected;
    }

    // Every send so far, refused ones included, in order.
    std::vector<Send> Sends() const {
        std::lock_guard lock(m_mutex);
        return m_sends;
    }

    std::size_t HeldCount() const {
        std::lock_guard lock(m_mutex);
        return m_held.size();
    }

    // Answers the oldest held send; false when none is held.
    bool ReleaseNext(const flhelper::BCommand& answer, uint8_t result = ResultAnswerReceived) {
        ResultCallback callback;
        {
            std::lock_guard lock(m_mutex);
            if (m_held.empty()) return false;
            callback = std::move(m_held.front());
            m_held.pop_front();
        }
        if (callback) callback(answer, result);
        return true;
    }
    // With the configured answer and result.
    bool ReleaseNext() {
        flhelper::BCommand answer;
        uint8_t result = 0;
        {
            std::lock_guard lock(m_mutex);
            answer = m_answer;
            result = m_result;
        }
        return ReleaseNext(answer, result);
    }

    // Answers every held send with an empty command and the result (ResultTimedOut, ResultFailed ...).
    void ReleaseAll(uint8_t result) {
        while (ReleaseNext(flhelper::BCommand(), result)) {
        }
    }

private:
    mutable std::mutex m_mutex;
    Mode m_mode = Mode::AnswerAtOnce;
    flhelper::BCommand m_answer;
    uint8_t m_result = ResultAnswerReceived;
    std::vector<Send> m_sends;
    std::deque<ResultCallback> m_held;
    uint32_t m_lastCommandId = 0;
    bool m_connected = false;
};

}  // namespace fltest
