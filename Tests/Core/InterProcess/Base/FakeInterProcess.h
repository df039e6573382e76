#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace fltest {

// An inter-process object for tests: records every send and answers it the way the test chose, at once or
// when the test releases it (from any thread). Callbacks never run under the fake's lock, so they may
// send again. The other operations answer what the test set and are recorded in Calls() as
// "Name:arguments". The base is virtual so a test fake may also implement an interface that extends
// IInterProcessBase.
class FakeInterProcess : public virtual flinterprocessbase::IInterProcessBase {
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

    struct Registration {
        uint8_t commandClass = 0;
        std::set<uint8_t> commandTypes;  // empty for a default handler
        flinterprocessbase::PrioritizedHandler handler;
        bool isDefault = false;
    };

    void RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                         const flinterprocessbase::PrioritizedHandler& handler) override {
        std::lock_guard lock(m_mutex);
        m_registrations.push_back({commandClass, commandTypes, handler, false});
    }
    void SetDefaultHandler(uint8_t commandClass,
                           const flinterprocessbase::PrioritizedHandler& handler) override {
        std::lock_guard lock(m_mutex);
        m_registrations.push_back({commandClass, {}, handler, true});
    }
    std::vector<Registration> Registrations() const {
        std::lock_guard lock(m_mutex);
        return m_registrations;
    }

    [[nodiscard]] flstd::SignalConnection ConnectSignal(ConnectorReadyCallback callback) override {
        return m_connectorReady.Connect(std::move(callback));
    }
    // Tells the ConnectSignal subscribers that the channel stands on `connector`.
    void EmitConnectorReady(std::shared_ptr<flprocessconnector::ProcessConnector> connector) {
        m_connectorReady.Emit(std::move(connector));
    }

    flstd::Signal<void(uint32_t)>& ProcessConnectedSignal() override { return m_processConnected; }
    // Announces a process that completed its initialisation exchange.
    void ConnectProcess(uint32_t processType) { m_processConnected.Emit(processType); }

    void SetDisconnectReason(uint32_t reason) {
        std::lock_guard lock(m_mutex);
        m_disconnectReason = reason;
    }
    uint32_t GetDisconnectReason() const override {
        std::lock_guard lock(m_mutex);
        return m_disconnectReason;
    }

    void SetSecureNetwork(std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork) {
        std::lock_guard lock(m_mutex);
        m_secureNetwork = std::move(secureNetwork);
    }
    std::shared_ptr<flsecurenetwork::ISecureNetwork> GetSecureNetwork() override {
        std::lock_guard lock(m_mutex);
        return m_secureNetwork;
    }

    void SetRouterClock(std::shared_ptr<flclientbase::IFLBaseClock> clock) {
        std::lock_guard lock(m_mutex);
        m_clock = std::move(clock);
    }
    std::shared_ptr<flclientbase::IFLBaseClock> SubscribeToRouterClock() override {
        Record("SubscribeToRouterClock");
        std::lock_guard lock(m_mutex);
        return m_clock;
    }

    void SetConfigurationHub(std::shared_ptr<flconfiguration::IConfigurationHub> hub) {
        std::lock_guard lock(m_mutex);
        m_hub = std::move(hub);
    }
    std::shared_ptr<flconfiguration::IConfigurationHub> GetConfigurationHub() override {
        std::lock_guard lock(m_mutex);
        return m_hub;
    }

    // The mask of initialised processes HasRunningProcess compares with (0 until set).
    void SetRunningProcesses(uint32_t mask) {
        std::lock_guard lock(m_mutex);
        m_runningMask = mask;
    }
    bool HasRunningProcess(uint32_t processTypeMask) const override {
        std::lock_guard lock(m_mutex);
        return (processTypeMask & m_runningMask) != 0;
    }

    void SetConnection(uint32_t processType, flinterprocessbase::ProcessInformation information) {
        std::lock_guard lock(m_mutex);
        m_connections[processType] = information;
    }
    flinterprocessbase::ProcessInformation GetConnection(uint32_t processType) const override {
        std::lock_guard lock(m_mutex);
        const auto found = m_connections.find(processType);
        return found == m_connections.end() ? flinterprocessbase::ProcessInformation{} : found->second;
    }

    void FlushQueuedCommands(bool enable) override {
        Record(std::string("FlushQueuedCommands:") + (enable ? "true" : "false"));
    }

    // What Connect answers, in turn (false once they run out).
    void SetConnectResults(std::vector<bool> results) {
        std::lock_guard lock(m_mutex);
        m_connectResults = std::move(results);
        m_connectCalls = 0;
    }
    bool Connect(uint32_t portOverride, bool connectToRunningService, bool serviceRunning,
                 const flinterprocessbase::IpcSettings& /*settings*/) override {
        Record("Connect:" + std::to_string(portOverride) + ":" +
               (connectToRunningService ? "true" : "false") + ":" + (serviceRunning ? "true" : "false"));
        std::lock_guard lock(m_mutex);
        if (m_connectCalls >= m_connectResults.size()) return false;
        return m_connectResults[m_connectCalls++];
    }
    void SetConnectParameter(uint32_t maximumRetries) override {
        Record("SetConnectParameter:" + std::to_string(maximumRetries));
    }
    uint32_t ReservedQuery() const override { return 0; }

    void ShutdownIPC(uint32_t reason, bool final) override {
        Record("ShutdownIPC:" + std::to_string(reason) + ":" + (final ? "true" : "false"));
    }
    void ShutdownCommunication(uint32_t reason) override {
        Record("ShutdownCommunication:" + std::to_string(reason));
    }
    void StopCommunication(uint32_t reason) override {
        Record("StopCommunication:" + std::to_string(reason));
    }
    void Reconnect() override { Record("Reconnect"); }

    // The operations other than sends, in call order.
    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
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

protected:
    // Every recorded operation passes here; a subclass may forward it to a shared log as well.
    virtual void Record(std::string call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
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
    std::vector<Registration> m_registrations;
    std::vector<std::string> m_calls;
    flstd::DirectSignal<void(std::shared_ptr<flprocessconnector::ProcessConnector>)> m_connectorReady;
    flstd::DirectSignal<void(uint32_t)> m_processConnected;
    uint32_t m_disconnectReason = 0;
    std::shared_ptr<flsecurenetwork::ISecureNetwork> m_secureNetwork;
    std::shared_ptr<flclientbase::IFLBaseClock> m_clock;
    std::shared_ptr<flconfiguration::IConfigurationHub> m_hub;
    uint32_t m_runningMask = 0;
    std::map<uint32_t, flinterprocessbase::ProcessInformation> m_connections;
    std::vector<bool> m_connectResults;
    std::size_t m_connectCalls = 0;
};

}  // namespace fltest
