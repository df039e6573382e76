#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"

namespace fltest {

// Records the events a connector raises, for tests that wait on them with a generous limit.
class ConnectorEvents {
public:
    using Event = flprocessconnector::ProcessConnector::EventFuncError;

    flprocessconnector::ProcessConnector::EventFunction Function() {
        return [this](std::weak_ptr<flprocessconnector::ProcessConnector>, Event event) {
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
            m_changed.notify_all();
        };
    }
    // True when at least `count` events arrived within the limit.
    bool WaitForCount(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_events.size() >= count; });
    }
    std::vector<Event> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
};

}  // namespace fltest
