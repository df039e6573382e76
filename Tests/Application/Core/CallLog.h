#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace fltest {

// The one log every recording fake of the application core's stand-ins and the test application's hooks
// append to, so a test can check the order of calls across objects.
class CallLog {
public:
    void Add(std::string entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }
    bool Contains(const std::string& entry) const { return Index(entry) >= 0; }
    // Position of the first entry equal to `entry`, or -1.
    long Index(const std::string& entry) const {
        std::lock_guard lock(m_mutex);
        const auto found = std::find(m_entries.begin(), m_entries.end(), entry);
        return found == m_entries.end() ? -1 : static_cast<long>(found - m_entries.begin());
    }
    // The entries, in log order, that are among `wanted` (to compare the order of a chosen few).
    std::vector<std::string> Only(const std::vector<std::string>& wanted) const {
        std::vector<std::string> result;
        for (const auto& entry : Entries()) {
            if (std::find(wanted.begin(), wanted.end(), entry) != wanted.end()) result.push_back(entry);
        }
        return result;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

}  // namespace fltest
