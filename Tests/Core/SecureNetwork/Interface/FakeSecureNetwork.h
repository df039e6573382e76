#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"

namespace fltest {

// A secure channel for tests. Every send is serialised and parsed back as the real channel's peer would
// read it, and recorded with its target. The result of each send comes from a queue of codes given in
// advance: a code completes the send at once (on the sender's thread) with that value of the
// "SecureNetwork" category; `Never` keeps the completion, which a test may run later with CompleteHeld.
// When the queue is empty the default result is used (0 unless changed).
class FakeSecureNetwork : public flsecurenetwork::ISecureNetwork {
public:
    // A result that never completes by itself.
    static constexpr std::optional<int> Never = std::nullopt;

    struct Sent {
        uint32_t targetId = 0;
        // The command as read back from its wire form.
        flhelper::BCommand command;
        // Whether the sender passed a completion at all.
        bool hadCompletion = false;
    };

    // Appends results for the coming sends, in order.
    void QueueResults(std::initializer_list<std::optional<int>> codes) {
        std::lock_guard lock(m_mutex);
        m_results.insert(m_results.end(), codes.begin(), codes.end());
    }
    void SetDefaultResult(std::optional<int> code) {
        std::lock_guard lock(m_mutex);
        m_defaultResult = code;
    }

    void SendBCommand(uint32_t targetId, const flhelper::BCommand& command,
                      SendCompletion completion) override {
        Sent sent;
        sent.targetId = targetId;
        // A command that does not read back completely is a fault of the sender; the test sees a command
        // with fewer parameters than it expects.
        sent.command.TryDeserializeByteArray(command.Serialize());
        sent.hadCompletion = static_cast<bool>(completion);
        std::optional<int> result;
        {
            std::lock_guard lock(m_mutex);
            m_sent.push_back(sent);
            if (!m_results.empty()) {
                result = m_results.front();
                m_results.pop_front();
            } else {
                result = m_defaultResult;
            }
            if (!result && completion) {
                m_held.push_back(std::move(completion));
                return;
            }
        }
        if (result && completion) {
            completion(flsecurenetwork::MakeSecureNetworkErrorCode(*result), flhelper::BCommand());
        }
    }

    std::vector<Sent> SentCommands() const {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    std::size_t SentCount() const {
        std::lock_guard lock(m_mutex);
        return m_sent.size();
    }
    std::size_t HeldCount() const {
        std::lock_guard lock(m_mutex);
        return m_held.size();
    }
    // Completes the oldest held send with the code; false when none is held.
    bool CompleteHeld(int code) { return CompleteHeld(code, flhelper::BCommand()); }
    // The same with the target's answer (a provider's acknowledgement, say).
    bool CompleteHeld(int code, const flhelper::BCommand& answer) {
        SendCompletion completion;
        {
            std::lock_guard lock(m_mutex);
            if (m_held.empty()) {
                return false;
            }
            completion = std::move(m_held.front());
            m_held.pop_front();
        }
        completion(flsecurenetwork::MakeSecureNetworkErrorCode(code), answer);
        return true;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<std::optional<int>> m_results;
    std::optional<int> m_defaultResult = 0;
    std::vector<Sent> m_sent;
    std::deque<SendCompletion> m_held;
};

}  // namespace fltest
