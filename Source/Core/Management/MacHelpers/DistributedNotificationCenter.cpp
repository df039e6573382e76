#include "Core/Management/MacHelpers/DistributedNotificationCenter.h"

#include <memory>
#include <vector>

#include "Platform/MainQueue/MainLoop.h"

namespace flmachelpers {

DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter() {
    static DistributedNotificationCenter center;
    return center;
}

uint64_t DistributedNotificationCenter::addObserver(const std::string& name, Callback callback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint64_t id = m_nextId++;
    m_observers.emplace(id, Observer{name, std::make_shared<Callback>(std::move(callback))});
    return id;
}

void DistributedNotificationCenter::removeObserver(uint64_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(id);
}

void DistributedNotificationCenter::postNotification(const std::string& name, const std::string& object) {
    std::vector<std::weak_ptr<Callback>> targets;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [id, observer] : m_observers) {
            if (observer.name == name) targets.push_back(observer.callback);
        }
    }
    for (std::weak_ptr<Callback>& target : targets) {
        flplatform::MainLoop::Main().Post([target, name, object] {
            if (const std::shared_ptr<Callback> callback = target.lock(); callback && *callback) {
                (*callback)(name, object);
            }
        });
    }
}

void DistributedNotificationCenter::resetForTests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.clear();
}

}  // namespace flmachelpers
