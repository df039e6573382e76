#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"

namespace fltest {

// A connector that records what is sent through it and what its owner does with it; it receives nothing
// and has no strand. The fields of the base (process id, type, session, authentication) work as in a real
// connector.
class RecordingProcessConnector : public flprocessconnector::ProcessConnector {
public:
    explicit RecordingProcessConnector(EventFunction eventFunction = {})
        : ProcessConnector(std::move(eventFunction)) {}

    bool SendCommand(const flhelper::BCommand& command) override {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(command);
        return true;
    }
    void Stop() override {
        SetStopped();
        std::lock_guard lock(m_mutex);
        ++m_stopCount;
    }
    std::shared_ptr<flhelper::BCommand> GetNextCommand() override { return nullptr; }
    void CloseConnection(EventFuncError event) override {
        std::lock_guard lock(m_mutex);
        m_closeEvents.push_back(event);
    }
    ProcessConnectorType GetType() const override { return ProcessConnectorType_Tcp; }
    std::shared_ptr<flasyncwrapper::IStrand> GetStrand() const override { return nullptr; }

    std::vector<flhelper::BCommand> Sent() const {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    int StopCount() const {
        std::lock_guard lock(m_mutex);
        return m_stopCount;
    }
    std::vector<EventFuncError> CloseEvents() const {
        std::lock_guard lock(m_mutex);
        return m_closeEvents;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<flhelper::BCommand> m_sent;
    int m_stopCount = 0;
    std::vector<EventFuncError> m_closeEvents;
};

}  // namespace fltest
