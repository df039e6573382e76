#pragma once

// Small helpers for the asynchronous tests of this folder.

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Time/Clock.h"

namespace flasynctest {

// Real time, for the tests of the real clock path and of joins.
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Monotonic now of the process-wide clock (simulated in the tests). Its instants are steady_clock time
// points, so they compare and subtract like the real ones.
inline flplatform::MonotonicTime Now() { return flplatform::Clock::Get().MonotonicNow(); }

inline long long MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<milliseconds>(to - from).count();
}

// Sets (or, with no value, unsets) an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : m_name(std::move(name)) {
        if (const char* previous = std::getenv(m_name.c_str())) m_previous = previous;
        if (value) {
            setenv(m_name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ~ScopedEnvironment() {
        if (m_previous) {
            setenv(m_name.c_str(), m_previous->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// Readings of the process-wide monotonic clock, recorded from any thread.
class TimeLog {
public:
    void Record() {
        std::lock_guard lock(m_mutex);
        m_times.push_back(Now());
    }
    size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_times.size();
    }
    std::vector<flplatform::MonotonicTime> Times() const {
        std::lock_guard lock(m_mutex);
        return m_times;
    }
    // Milliseconds from `start` to each reading.
    std::vector<long long> MillisecondsSince(flplatform::MonotonicTime start) const {
        std::vector<long long> result;
        for (const auto& time : Times()) result.push_back(MillisecondsBetween(start, time));
        return result;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<flplatform::MonotonicTime> m_times;
};

}  // namespace flasynctest
