#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "Application/VoIPControl/IClientFeatureStateSender.h"

namespace fltest {

// Records every client feature state it is asked to send (the hide flag of each call), and runs an optional
// hook at each call so that a test can see what else had happened by then.
class RecordingClientFeatureStateSender : public flmultimedia::IClientFeatureStateSender {
public:
    void SendClientFeatureState(bool includeHideFlag) override {
        std::function<void(bool)> hook;
        {
            std::lock_guard lock(m_mutex);
            m_calls.push_back(includeHideFlag);
            hook = m_hook;
        }
        if (hook) hook(includeHideFlag);
    }

    std::vector<bool> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    void SetHook(std::function<void(bool)> hook) {
        std::lock_guard lock(m_mutex);
        m_hook = std::move(hook);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<bool> m_calls;
    std::function<void(bool)> m_hook;
};

}  // namespace fltest
