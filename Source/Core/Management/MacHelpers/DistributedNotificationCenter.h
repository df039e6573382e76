#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace flmachelpers {

// The process's registry of distributed notifications: observers register a name and a callback; a posted
// notification (from this process or delivered from another one over the per-user channel) reaches every
// observer of its name on the main loop.
class DistributedNotificationCenter {
public:
    using Callback = std::function<void(const std::string& name, const std::string& object)>;

    static DistributedNotificationCenter& defaultCenter();

    // The id to remove the observer with.
    uint64_t addObserver(const std::string& name, Callback callback);
    void removeObserver(uint64_t id);
    // Queues a call of every observer of the name on the main loop; observers removed before it runs are
    // not called. Any thread.
    void postNotification(const std::string& name, const std::string& object);

    // Tests only: forgets every observer.
    void resetForTests();

private:
    struct Observer {
        std::string name;
        std::shared_ptr<Callback> callback;
    };
    std::mutex m_mutex;
    std::map<uint64_t, Observer> m_observers;
    uint64_t m_nextId = 1;
};

}  // namespace flmachelpers
