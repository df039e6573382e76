#include "Platform/AppKit/FLInstanceObserver.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "Core/Helper/Logging/ROVovaduz.h"
#include "Platform/MainQueue/BackgroundQueue.h"
#include "Platform/MainQueue/MainLoop.h"

namespace flplatform {

namespace {

void PostCompletions(std::vector<FLInstanceObserver::Completion> completions, bool didTimeout) {
    for (auto& completion : completions) {
        if (!completion) continue;
        MainLoop::Main().Post([completion = std::move(completion), didTimeout] { completion(didTimeout); });
    }
}

}  // namespace

FLInstanceObserver& FLInstanceObserver::sharedInstance() {
    static FLInstanceObserver observer;
    return observer;
}

uint64_t FLInstanceObserver::registerInstance(const std::string& className) {
    std::lock_guard lock(m_mutex);
    const uint64_t token = m_nextId++;
    m_instances.emplace(token, className);
    return token;
}

void FLInstanceObserver::unregisterInstance(uint64_t token) {
    std::vector<Completion> finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_instances.erase(token) == 0 || !m_instances.empty()) return;
        FinishAllLocked(finished);
    }
    PostCompletions(std::move(finished), false);
}

bool FLInstanceObserver::anyInstancesRegistered() const {
    std::lock_guard lock(m_mutex);
    return !m_instances.empty();
}

std::vector<std::string> FLInstanceObserver::registeredInstanceNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    names.reserve(m_instances.size());
    for (const auto& [token, name] : m_instances) names.push_back(name);
    return names;
}

void FLInstanceObserver::printAllRegisteredInstances() const {
    const auto names = registeredInstanceNames();
    ROVovaduz::sharedInstance().logMessage("FLInstanceObserver: " + std::to_string(names.size()) +
                                           " registered instance(s)");
    for (const auto& name : names) {
        ROVovaduz::sharedInstance().logMessage("FLInstanceObserver: registered instance " + name);
    }
}

void FLInstanceObserver::notifyWhenLastInstanceIsDestroyed(int timeoutSeconds, Completion completion) {
    uint64_t waitId = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_instances.empty()) {
            waitId = m_nextId++;
            m_waits.emplace(waitId, std::move(completion));
        }
    }
    if (waitId == 0) {
        std::vector<Completion> finished;
        finished.push_back(std::move(completion));
        PostCompletions(std::move(finished), false);
        return;
    }
    const auto delay = std::chrono::seconds(std::max(timeoutSeconds, 0));
    BackgroundQueue::Global().PostAfter(std::chrono::duration_cast<std::chrono::milliseconds>(delay),
                                        [waitId] { sharedInstance().Finish(waitId, true); });
}

void FLInstanceObserver::Finish(uint64_t waitId, bool didTimeout) {
    std::vector<Completion> finished;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_waits.find(waitId);
        if (found == m_waits.end()) return;
        finished.push_back(std::move(found->second));
        m_waits.erase(found);
    }
    PostCompletions(std::move(finished), didTimeout);
}

void FLInstanceObserver::FinishAllLocked(std::vector<Completion>& finished) {
    for (auto& [id, completion] : m_waits) finished.push_back(std::move(completion));
    m_waits.clear();
}

void FLInstanceObserver::ResetForTests() {
    std::map<uint64_t, Completion> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_instances.clear();
        dropped.swap(m_waits);
    }
}

}  // namespace flplatform
