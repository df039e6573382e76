#include "Application/AccessControl/KeyValueChangeNotifier.h"

#include <algorithm>
#include <utility>

namespace flapplication {

namespace {

// Dependency chains are short (two links here); the bound only stops a cyclic table.
constexpr int kMaxDependencyDepth = 16;

}  // namespace

KeyValueChangeNotifier::KeyValueChangeNotifier(AffectingKeys affectingKeys)
    : m_affectingKeys(std::move(affectingKeys)) {}

void KeyValueChangeNotifier::RegisterKey(std::string key, Refresh refresh) {
    for (Registered& registered : m_keys) {
        if (registered.key == key) {
            registered.refresh = std::move(refresh);
            return;
        }
    }
    m_keys.push_back({std::move(key), std::move(refresh)});
}

void KeyValueChangeNotifier::willChangeValueForKey(std::string_view key) {
    ++m_depth;
    if (std::find(m_changed.begin(), m_changed.end(), key) == m_changed.end()) m_changed.emplace_back(key);
}

void KeyValueChangeNotifier::didChangeValueForKey(std::string_view /*key*/) {
    if (m_depth == 0) return;
    if (--m_depth > 0) return;

    // Taken out first: a refresh may announce a change of its own.
    const std::vector<std::string> changed = std::exchange(m_changed, {});
    std::vector<Refresh> refreshes;
    for (const Registered& registered : m_keys)
        if (IsAffected(registered.key, changed, 0)) refreshes.push_back(registered.refresh);
    for (const Refresh& refresh : refreshes)
        if (refresh) refresh();
}

bool KeyValueChangeNotifier::IsAffected(std::string_view key, const std::vector<std::string>& changed,
                                        int depth) const {
    if (std::find(changed.begin(), changed.end(), key) != changed.end()) return true;
    if (depth >= kMaxDependencyDepth || !m_affectingKeys) return false;
    for (const std::string_view source : m_affectingKeys(key))
        if (IsAffected(source, changed, depth + 1)) return true;
    return false;
}

KeyValueChangeNotifier::Change::Change(KeyValueChangeNotifier& notifier, std::string_view key)
    : m_notifier(notifier), m_key(key) {
    m_notifier.willChangeValueForKey(m_key);
}

KeyValueChangeNotifier::Change::~Change() { m_notifier.didChangeValueForKey(m_key); }

}  // namespace flapplication
