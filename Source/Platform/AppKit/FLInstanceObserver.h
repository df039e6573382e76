#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace flplatform {

// The registry of the live user-interface objects (FLTrackableObject), so that the application can wait
// for the last of them before it shuts the core down. Registration and removal come from any thread; the
// completions of the waits run on the process-wide main loop.
class FLInstanceObserver {
public:
    // Gets true when the wait ended by its time-out, false when the last instance went away.
    using Completion = std::function<void(bool didTimeout)>;

    static FLInstanceObserver& sharedInstance();

    FLInstanceObserver() = default;
    FLInstanceObserver(const FLInstanceObserver&) = delete;
    FLInstanceObserver& operator=(const FLInstanceObserver&) = delete;

    // Registers one live instance of the class; the answer identifies it for unregisterInstance.
    uint64_t registerInstance(const std::string& className);
    void unregisterInstance(uint64_t token);

    bool anyInstancesRegistered() const;
    // The class names of the live instances, in the order they registered.
    std::vector<std::string> registeredInstanceNames() const;
    // Writes the live instances to the log, one line each.
    void printAllRegisteredInstances() const;

    // Calls the completion on the main loop once no instance is registered any more (at once when none
    // is), or with true when `timeoutSeconds` seconds of the process clock passed first (a negative
    // time-out counts as 0). Each completion runs exactly once. Any thread.
    void notifyWhenLastInstanceIsDestroyed(int timeoutSeconds, Completion completion);

    // Tests only: forgets the instances and the pending waits (their completions never run).
    void ResetForTests();

private:
    // Takes the wait out (when it is still pending) and posts its completion.
    void Finish(uint64_t waitId, bool didTimeout);
    void FinishAllLocked(std::vector<Completion>& finished);

    mutable std::mutex m_mutex;
    std::map<uint64_t, std::string> m_instances;
    std::map<uint64_t, Completion> m_waits;
    uint64_t m_nextId = 1;
};

}  // namespace flplatform
