#include "Core/Helper/Statistics/StatisticsEventRegistry.h"

#include <boost/functional/hash.hpp>
#include <mutex>
#include <unordered_map>

#include "Core/Helper/Statistics/StatisticsEventBurnedException.h"

namespace flhelper {
namespace {

constexpr char kKeySeparator = '\x1F';

class Registry {
public:
    Registry() { Reset(); }

    uint64_t GetIndex(const std::string& key, bool registered) {
        std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            if (found->second.registered != registered) throw StatisticsEventBurnedException(key);
            return found->second.index;
        }
        const uint64_t index = m_entries.size();
        m_entries.emplace(key, Entry{registered, index});
        return index;
    }

    uint64_t GetCount() {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }

    void Reset() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_entries.emplace(StatisticsEventRegistry::MakeKey({}, {}, {}, {}), Entry{true, 0});
    }

private:
    struct Entry {
        bool registered;
        uint64_t index;
    };

    std::mutex m_mutex;
    std::unordered_map<std::string, Entry, boost::hash<std::string>> m_entries;
};

// Created on first use (thread-safe) and never destroyed: events may still be made while the process ends.
Registry& TheRegistry() {
    static Registry* const registry = new Registry();
    return *registry;
}

}  // namespace

std::string StatisticsEventRegistry::MakeKey(const std::string& n, const std::string& l, const std::string& g,
                                             const std::string& e) {
    std::string key;
    key.reserve(n.size() + l.size() + g.size() + e.size() + 3);
    key.append(n).append(1, kKeySeparator).append(l).append(1, kKeySeparator).append(g);
    key.append(1, kKeySeparator).append(e);
    return key;
}

uint64_t StatisticsEventRegistry::GetIndex(const std::string& key, bool registered) {
    return TheRegistry().GetIndex(key, registered);
}

void StatisticsEventRegistry::Burn(const std::string& n, const std::string& l, const std::string& g,
                                   const std::string& e) {
    GetIndex(MakeKey(n, l, g, e), false);
}

uint64_t StatisticsEventRegistry::GetCount() { return TheRegistry().GetCount(); }

void StatisticsEventRegistry::ResetForTests() { TheRegistry().Reset(); }

}  // namespace flhelper
