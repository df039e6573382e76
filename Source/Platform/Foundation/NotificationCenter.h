#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flplatform {

class MainLoop;

// An in-process notification centre: observers register for a notification name, and a notification posted
// from any thread is delivered on the main loop to the observers registered for its name at delivery time.
// An observer removed before delivery (or while another observer of the same notification runs) is not
// called any more.
class NotificationCenter {
public:
    using Callback = std::function<void(const std::any& object)>;

    // Ends its registration when destroyed or reset. Obtained from AddObserver.
    class Observation {
    public:
        Observation() = default;
        Observation(Observation&& other) noexcept;
        Observation& operator=(Observation&& other) noexcept;
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;
        ~Observation();

        void Reset();
        explicit operator bool() const { return m_id != 0; }

    private:
        friend class NotificationCenter;
        Observation(std::weak_ptr<void> state, uint64_t id) : m_state(std::move(state)), m_id(id) {}

        std::weak_ptr<void> m_state;
        uint64_t m_id = 0;
    };

    // A centre delivering on the given loop.
    explicit NotificationCenter(MainLoop& loop);
    ~NotificationCenter();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide centre, delivering on the process-wide main loop.
    static NotificationCenter& Default();

    // Registers the callback for the name. An empty callback registers nothing (the observation is empty).
    [[nodiscard]] Observation AddObserver(std::string name, Callback callback);

    // Queues the delivery of the notification on the main loop. Any thread.
    void Post(std::string name, std::any object = {});

private:
    struct State;

    MainLoop& m_loop;
    std::shared_ptr<State> m_state;
};

}  // namespace flplatform
