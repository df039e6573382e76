#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flapplication {

// Key-value observing of derived properties: an owner announces the change of a key (willChangeValueForKey),
// changes its state and ends the change (didChangeValueForKey). When the outermost change ends, every
// registered key that the changed keys affect, directly or through other derived keys, is refreshed exactly
// once, in the order the keys were registered; a changed key that is itself registered is refreshed too.
// Refreshing a key normally sets its observable property, which tells its observers.
//
// Used on the owner's thread only. A refresh may start a new change; it is handled after the current one.
class KeyValueChangeNotifier {
public:
    // The keys a derived key depends on (what keyPathsForValuesAffectingValueForKey answers).
    using AffectingKeys = std::function<std::vector<std::string_view>(std::string_view key)>;
    using Refresh = std::function<void()>;

    explicit KeyValueChangeNotifier(AffectingKeys affectingKeys);

    KeyValueChangeNotifier(const KeyValueChangeNotifier&) = delete;
    KeyValueChangeNotifier& operator=(const KeyValueChangeNotifier&) = delete;

    // Registers (or replaces) how the key's observers are told.
    void RegisterKey(std::string key, Refresh refresh);

    void willChangeValueForKey(std::string_view key);
    // An end without an announcement is ignored.
    void didChangeValueForKey(std::string_view key);

    // Announces the change of a key for its lifetime: the announcement in the constructor, its end in the
    // destructor (also when the change throws).
    class Change {
    public:
        Change(KeyValueChangeNotifier& notifier, std::string_view key);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        KeyValueChangeNotifier& m_notifier;
        const std::string m_key;
    };

private:
    struct Registered {
        std::string key;
        Refresh refresh;
    };

    // Whether `key` is one of the changed keys or depends on one of them, through any chain of dependencies.
    bool IsAffected(std::string_view key, const std::vector<std::string>& changed, int depth) const;

    const AffectingKeys m_affectingKeys;
    std::vector<Registered> m_keys;
    std::vector<std::string> m_changed;
    int m_depth = 0;
};

}  // namespace flapplication
