#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"

namespace fltest {

// A connector for tests of the IPC object: records what is sent and how it is closed, hands out the
// commands the test queued, reports the kind and authentication status the test set, and has a strand on
// the process-wide I/O service. GetNextCommand can be held: the next call blocks until Release.
class FakeProcessConnector : public flprocessconnector::ProcessConnector {
public:
    explicit FakeProcessConnector(ProcessConnectorType type = ProcessConnectorType_Tcp, int authStatus = 2)
        : ProcessConnector({}),
          m_type(type),
          m_strand(std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(),
                                                                "FakeProcessConnector")) {
        SetIPCAuthStatus(authStatus);
    }

    bool SendCommand(const flhelper::BCommand& command) override {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(command);
        return true;
    }
    void Stop() override { SetStopped(); }
    std::shared_ptr<flhelper::BCommand> GetNextCommand() override {
        std::unique_lock lock(m_mutex);
        if (m_holdNext) {
            m_inHeldCall = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_holdNext; });
            m_inHeldCall = false;
        }
        if (m_incoming.empty()) return nullptr;
        auto command = m_incoming.front();
        m_incoming.pop_front();
        return command;
    }
    void CloseConnection(EventFuncError event) override {
        std::lock_guard lock(m_mutex);
        m_closeEvents.push_back(event);
    }
    ProcessConnectorType GetType() const override { return m_type; }
    std::shared_ptr<flasyncwrapper::IStrand> GetStrand() const override { return m_strand; }

    // Test side.
    void Queue(const flhelper::BCommand& command) {
        std::lock_guard lock(m_mutex);
        m_incoming.push_back(std::make_shared<flhelper::BCommand>(command));
    }
    void HoldNext() {
        std::lock_guard lock(m_mutex);
        m_holdNext = true;
    }
    // Waits until a GetNextCommand call is blocked by HoldNext.
    void WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_inHeldCall; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_holdNext = false;
        m_changed.notify_all();
    }
    std::vector<flhelper::BCommand> Sent() const {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    std::vector<EventFuncError> CloseEvents() const {
        std::lock_guard lock(m_mutex);
        return m_closeEvents;
    }
    std::size_t Waiting() const {
        std::lock_guard lock(m_mutex);
        return m_incoming.size();
    }
    const std::shared_ptr<flasyncwrapper::AsioStrand>& Strand() const { return m_strand; }

private:
    const ProcessConnectorType m_type;
    const std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<flhelper::BCommand> m_sent;
    std::vector<EventFuncError> m_closeEvents;
    std::deque<std::shared_ptr<flhelper::BCommand>> m_incoming;
    bool m_holdNext = false;
    bool m_inHeldCall = false;
};

}  // namespace fltest
