#include "Platform/Foundation/NotificationCenter.h"

#include <utility>
#include <vector>

#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/MutexLock.h"

namespace flplatform {

struct NotificationCenter::State {
    struct Entry {
        std::string name;
        std::shared_ptr<const Callback> callback;
    };

    void Remove(uint64_t id) {
        MutexLock lock(mutex);
        observers.erase(id);
    }

    // The callbacks registered for the name now, in registration order, with their ids.
    std::vector<std::pair<uint64_t, std::shared_ptr<const Callback>>> Matching(const std::string& name) {
        MutexLock lock(mutex);
        std::vector<std::pair<uint64_t, std::shared_ptr<const Callback>>> result;
        for (const auto& [id, entry] : observers) {
            if (entry.name == name) result.emplace_back(id, entry.callback);
        }
        return result;
    }

    bool IsRegistered(uint64_t id) {
        MutexLock lock(mutex);
        return observers.count(id) != 0;
    }

    AnnotatedMutex mutex{"NotificationCenter"};
    uint64_t nextId FL_GUARDED_BY(mutex) = 1;
    std::map<uint64_t, Entry> observers FL_GUARDED_BY(mutex);
};

NotificationCenter::Observation::Observation(Observation&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0)) {}

NotificationCenter::Observation& NotificationCenter::Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        Reset();
        m_state = std::move(other.m_state);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

NotificationCenter::Observation::~Observation() { Reset(); }

void NotificationCenter::Observation::Reset() {
    if (m_id == 0) return;
    if (const auto state = m_state.lock()) std::static_pointer_cast<State>(state)->Remove(m_id);
    m_state.reset();
    m_id = 0;
}

NotificationCenter::NotificationCenter(MainLoop& loop) : m_loop(loop), m_state(std::make_shared<State>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter center(MainLoop::Main());
    return center;
}

NotificationCenter::Observation NotificationCenter::AddObserver(std::string name, Callback callback) {
    if (!callback) return {};
    MutexLock lock(m_state->mutex);
    const uint64_t id = m_state->nextId++;
    m_state->observers.emplace(
        id, State::Entry{std::move(name), std::make_shared<const Callback>(std::move(callback))});
    return Observation(m_state, id);
}

void NotificationCenter::Post(std::string name, std::any object) {
    // The delivery holds the state weakly: a centre destroyed before the loop runs it delivers nothing.
    std::weak_ptr<State> weakState = m_state;
    m_loop.Post([weakState, name = std::move(name), object = std::move(object)] {
        const auto state = weakState.lock();
        if (!state) return;
        for (const auto& [id, callback] : state->Matching(name)) {
            // An earlier observer of this notification may have removed this one.
            if (state->IsRegistered(id)) (*callback)(object);
        }
    });
}

}  // namespace flplatform
