#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsResolver.h"

namespace flsettings {

class FLUserDefaultsEnforcedHandler;
class FLUserDefaultsPasswordLockImpl;

// The user-defaults bridge: the interface code reads, writes and observes settings by their names through
// it. Keys are settings names ("MultiMedia\VideoSrc\Mac" names a nested setting).
//
// A key is answered by the first registered resolver whose settings object has the key registered; a key
// that no resolver knows reads as absent (false, 0, nothing), and a write to it is refused with a line at
// level 300. Reads give the effective value (policy, stored value, registered default).
//
// Writes are converted to the kind the property is registered with (int32, int64, bool, double); a value
// that does not fit (out of range, another kind) is refused with a line at level 300 and nothing is
// stored. A write to an enforced key is refused by the settings store (which logs it).
//
// Observation: `observe(key, callback, initial)` calls the callback with the key and its new value when the
// effective value of the key changes in the settings object that answers it, also after setObject. With
// initial the callback is called once at once. Change notifications are delivered once observing has
// started (registerSettingsObservers); they arrive on the writing thread, possibly not the main thread,
// without any lock of the bridge held.
//
// Any thread may call. Create it through Create (the observation needs shared ownership).
class FLUserDefaultsImpl : public std::enable_shared_from_this<FLUserDefaultsImpl> {
public:
    // key, new value (nothing when the key reads as absent)
    using Observer = std::function<void(const std::wstring& key, const std::optional<SettingValue>& value)>;

    static std::shared_ptr<FLUserDefaultsImpl> Create();
    ~FLUserDefaultsImpl();

    FLUserDefaultsImpl(const FLUserDefaultsImpl&) = delete;
    FLUserDefaultsImpl& operator=(const FLUserDefaultsImpl&) = delete;

    // --- Resolvers and observation -------------------------------------------------------------------

    // Adds a resolver after the ones added before (an empty pointer is ignored).
    void addSettingsResolver(const std::shared_ptr<FLUserDefaultsResolver>& resolver);
    // Starts delivering changes of the resolvers' settings to the observers (also to the enforced
    // handler's observers). Calling it again changes nothing.
    void registerSettingsObservers();
    // Observes the key (see above). Disconnecting the returned connection ends the observation. An empty
    // key gives an empty connection and no call.
    boost::signals2::connection observe(const std::wstring& key, Observer observer, bool initial);

    // --- Reads ---------------------------------------------------------------------------------------

    // The effective value; nothing for a key no resolver knows or a value that is undefined.
    std::optional<SettingValue> objectForKey(const std::wstring& key) const;
    // A bool; a number is true when not 0; a text is true when it is "YES" or "true" (any case) or a
    // non-zero integer. False otherwise.
    bool boolForKey(const std::wstring& key) const;
    // An int32 or int64; a bool as 0 or 1; a double cut towards 0 (limited to the int64 range); a text that
    // is an integer as that integer. 0 otherwise.
    int64_t integerForKey(const std::wstring& key) const;
    // integerForKey seen as unsigned (the same bits).
    uint64_t unsignedIntegerForKey(const std::wstring& key) const;
    // A text; an int32 or int64 as its decimal text. Nothing otherwise.
    std::optional<std::wstring> stringForKey(const std::wstring& key) const;
    // A byte array. Nothing otherwise.
    std::optional<flstd::ByteArrayTuple> dataForKey(const std::wstring& key) const;
    // A list of any kind, one value per element. Nothing otherwise.
    std::optional<std::vector<SettingValue>> arrayForKey(const std::wstring& key) const;

    // --- Writes (true when the value was handed to the settings object that answers the key) ----------

    // Stores the value; nothing (or an undefined value) removes the stored value, so the registered
    // default shows again.
    bool setObject(const std::optional<SettingValue>& value, const std::wstring& key);
    bool setBool(bool value, const std::wstring& key);
    bool setInteger(int64_t value, const std::wstring& key);
    // Values above the int64 range are refused; an int32 property takes values up to 0xFFFFFFFF as the
    // same bits (as the settings' unsigned read gives them back).
    bool setUnsignedInteger(uint64_t value, const std::wstring& key);

    // --- Companions ----------------------------------------------------------------------------------

    // The handler that answers whether a policy fixes a key.
    std::shared_ptr<FLUserDefaultsEnforcedHandler> enforced() const;
    // The options-password lock over "OptionsPasswordHash".
    std::shared_ptr<FLUserDefaultsPasswordLockImpl> passwordLock() const;

    // Drops the resolvers and every observation (settings connections and observers). Used at reset.
    void dropResolversAndObservers();

private:
    FLUserDefaultsImpl();

    struct Observation {
        boost::signals2::signal<void(const std::wstring&, const std::optional<SettingValue>&)> signal;
        std::vector<boost::signals2::scoped_connection> settingsConnections;
        std::vector<const FLUserDefaultsResolver*> attached;
    };

    std::shared_ptr<FLUserDefaultsResolver> resolverForKey(const std::wstring& key) const;
    // Connects the key's observation to the resolver's change signal (once); m_mutex held.
    void attachLocked(const std::wstring& key, Observation& observation,
                      const std::shared_ptr<FLUserDefaultsResolver>& resolver);
    void onValueChanged(const std::wstring& key, const FLUserDefaultsResolver* source);
    bool write(const std::wstring& key, const SettingValue& value);

    mutable std::mutex m_mutex;
    FLUserDefaultsResolver::ResolverList m_resolvers;
    std::map<std::wstring, std::shared_ptr<Observation>> m_observations;
    bool m_observing = false;
    std::shared_ptr<FLUserDefaultsEnforcedHandler> m_enforced;
    std::shared_ptr<FLUserDefaultsPasswordLockImpl> m_passwordLock;
};

// The process-wide bridge, made on first use (under a lock). Holders keep it alive; after
// resetFLUserDefaults the next call makes a new one.
std::shared_ptr<FLUserDefaultsImpl> flUserDefaults();
// Drops the process-wide bridge with its resolvers and observers (at core shutdown, and between tests).
void resetFLUserDefaults();

}  // namespace flsettings
