#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"

namespace fltest {

// The far end of one intra-process connection to the service hub, as a test drives it: it sends commands,
// keeps what the hub sends back and runs the client side of the nonce exchange and Control_InitIPC.
// Events arrive on the I/O service's workers, so the readers wait (on real time: the wait is for those
// threads, never for protocol time).
class HubTestPeer {
public:
    using Connector = flprocessconnector::IntraProcessConnector;
    static constexpr auto WaitLimit = std::chrono::seconds(20);

    explicit HubTestPeer(const std::shared_ptr<flprocessconnector::IntraProcessConnectorServer>& server)
        : m_state(std::make_shared<State>()) {
        const std::weak_ptr<State> state = m_state;
        m_connector = std::make_shared<Connector>(
            [state](std::weak_ptr<flprocessconnector::ProcessConnector> weakConnector,
                    flprocessconnector::IProcessConnector::EventFuncError code) {
                const auto self = state.lock();
                const auto connector = weakConnector.lock();
                if (!self || !connector) return;
                std::lock_guard lock(self->mutex);
                if (code == flprocessconnector::IProcessConnector::EventFuncError_None) {
                    while (const auto command = connector->GetNextCommand())
                        self->received.push_back(*command);
                } else {
                    self->events.push_back(code);
                }
                self->changed.notify_all();
            });
        server->Connect(m_connector);
    }
    ~HubTestPeer() {
        m_connector->CloseConnection(flprocessconnector::IProcessConnector::EventFuncError_None);
    }
    HubTestPeer(const HubTestPeer&) = delete;
    HubTestPeer& operator=(const HubTestPeer&) = delete;

    const std::shared_ptr<Connector>& GetConnector() const { return m_connector; }

    void Send(flhelper::BCommand command) { m_connector->SendCommand(command); }

    // Sends a command of that class and type to the mask (no parameter 253 when the mask is empty).
    void Send(uint8_t commandClass, uint8_t commandType, std::optional<uint32_t> mask,
              const std::function<void(flhelper::BCommand&)>& fill = {}) {
        flhelper::BCommand command(commandType, commandClass);
        if (mask) command.AddParamUInt32(253, *mask);
        if (fill) fill(command);
        Send(command);
    }

    std::vector<flhelper::BCommand> Received() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->received;
    }
    std::vector<flhelper::BCommand> ReceivedOf(uint8_t commandClass, uint8_t commandType) const {
        std::vector<flhelper::BCommand> found;
        for (const auto& command : Received()) {
            if (command.GetCommandClass() == commandClass && command.GetCommandType() == commandType) {
                found.push_back(command);
            }
        }
        return found;
    }
    void ClearReceived() {
        std::lock_guard lock(m_state->mutex);
        m_state->received.clear();
    }

    // Waits until `count` commands of that class and type have arrived; the last of them, or nothing.
    std::optional<flhelper::BCommand> WaitFor(uint8_t commandClass, uint8_t commandType,
                                              std::size_t count = 1) {
        std::unique_lock lock(m_state->mutex);
        std::optional<flhelper::BCommand> last;
        m_state->changed.wait_for(lock, WaitLimit, [&] {
            std::size_t seen = 0;
            for (const auto& command : m_state->received) {
                if (command.GetCommandClass() == commandClass && command.GetCommandType() == commandType) {
                    ++seen;
                    last = command;
                }
            }
            return seen >= count;
        });
        return last;
    }

    // A round trip through the hub: everything this peer sent before has been handled when it returns.
    bool Sync() {
        const std::size_t before = ReceivedOf(1, 53).size();
        Send(1, 53, 1u);
        return WaitFor(1, 53, before + 1).has_value();
    }

    // Runs the client side of the nonce exchange with these secrets; true when the hub's answer was right.
    bool Authenticate(const flinterprocessbase::IpcSecrets::Values& secrets, bool correctAnswer = true) {
        const flstd::ByteArrayWrapper nonce = flencrypt::RandomSource::GenerateBytes(16);
        Send(1, 45, std::nullopt, [&](flhelper::BCommand& command) { command.AddParamByteArray(9, nonce); });
        const auto challenge = WaitFor(1, 45);
        if (!challenge) return false;
        const auto expected = flhelper::CreateMD5Hash();
        flhelper::MD5HashUpdate(expected, nonce.GetData(), nonce.GetLength());
        flhelper::MD5HashUpdate(expected, secrets.answer.data(), secrets.answer.size());
        const bool answerRight = flhelper::MD5HashVerify(expected, challenge->GetParam(10));

        const flstd::ByteArrayWrapper serviceNonce = challenge->GetParam(9);
        const auto reply = flhelper::CreateMD5Hash();
        flhelper::MD5HashUpdate(reply, serviceNonce.GetData(), serviceNonce.GetLength());
        const auto& secret = correctAnswer ? secrets.check : secrets.answer;
        flhelper::MD5HashUpdate(reply, secret.data(), secret.size());
        const flstd::ByteArrayWrapper digest = flhelper::MD5HashFinal(reply);
        Send(1, 45, std::nullopt,
             [&](flhelper::BCommand& command) { command.AddParamByteArray(10, digest); });
        return answerRight;
    }

    // Control_InitIPC as a process of this type, id and OS session sends it, with these version texts.
    static flhelper::BCommand InitCommand(uint32_t processType, int32_t processId, uint32_t osSession,
                                          const std::wstring& major = L"15", const std::wstring& minor = L"8",
                                          const std::wstring& build = L"3") {
        flhelper::BCommand command(1, 1);
        command.AddParamUInt32(253, 0x7fcfff & ~processType);
        command.AddParamInt32(1, processId);
        command.AddParamUInt32(2, processType);
        command.AddParamString(9, major);
        command.AddParamString(10, minor);
        command.AddParamString(11, build);
        command.AddParamUInt32(17, osSession);
        return command;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<flhelper::BCommand> received;
        std::vector<flprocessconnector::IProcessConnector::EventFuncError> events;
    };

    std::shared_ptr<State> m_state;
    std::shared_ptr<Connector> m_connector;
};

}  // namespace fltest
