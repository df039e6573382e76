#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flsettings {

class FLUserDefaultsImpl;

// The options-password lock of the user-defaults bridge. The options password is kept only as a PBKDF2
// verifier under "OptionsPasswordHash" (a byte array, read and written through the bridge); an empty or
// absent value means no options password.
//
// The lock is locked while a password is set and the lock has not been opened with it. Opening it keeps the
// password in memory (unlockedPassword) until `lock` or destruction, which wipe it. A verifier that changes
// behind the lock's back (another process, a policy) closes the lock again.
//
// Observers of isLocked and hasPassword are called with the new state on the calling thread, without any
// lock of this object held. Any thread may call.
class FLUserDefaultsPasswordLockImpl {
public:
    // The settings key of the verifier.
    static constexpr const wchar_t* OptionsPasswordHashKey = L"OptionsPasswordHash";
    // Every verifier gets a salt of its own of this many random bytes.
    static constexpr size_t SaltLength = 32;

    using StateObserver = std::function<void(bool state)>;

    explicit FLUserDefaultsPasswordLockImpl(std::weak_ptr<FLUserDefaultsImpl> defaults);
    ~FLUserDefaultsPasswordLockImpl();

    FLUserDefaultsPasswordLockImpl(const FLUserDefaultsPasswordLockImpl&) = delete;
    FLUserDefaultsPasswordLockImpl& operator=(const FLUserDefaultsPasswordLockImpl&) = delete;

    // A verifier is stored.
    bool hasPassword() const;
    // A password is set and the lock is not open with it.
    bool isLocked() const;

    // False for an empty text, without a verifier or when the text does not match it (nothing changes
    // then). On a match the lock opens (isLocked observers are told when it was locked) and keeps the text.
    bool unlockWithPassword(const std::string& password);
    // Closes the lock and wipes the kept password.
    void lock();
    // The password the lock is open with; nothing while locked or without password.
    std::optional<std::string> unlockedPassword() const;

    // Refused (false, nothing changes) while locked or when the store does not take the verifier (no
    // resolver knows the key, or a policy fixes it). An empty text removes the options password; any other
    // text stores a new verifier with a fresh salt and keeps the lock open with the new password.
    // hasPassword observers are told on success.
    bool changePassword(const std::string& password);

    // Observation of the two states; with initial the observer is called once at once.
    boost::signals2::connection observeIsLocked(StateObserver observer, bool initial);
    boost::signals2::connection observeHasPassword(StateObserver observer, bool initial);

private:
    // The stored verifier bytes (empty when none).
    flstd::ByteArrayWrapper storedVerifier() const;
    bool isLockedWith(const flstd::ByteArrayWrapper& verifier) const;
    void forgetPasswordLocked();

    std::weak_ptr<FLUserDefaultsImpl> m_defaults;
    // Serialises unlock, lock and change, so a check and its write are not interleaved.
    std::mutex m_operationMutex;
    // Guards the open state below.
    mutable std::mutex m_stateMutex;
    bool m_open = false;
    // The verifier the lock was opened against; the lock is open only while it is still the stored one.
    flstd::ByteArrayWrapper m_openVerifier;
    std::string m_password;

    boost::signals2::signal<void(bool)> m_isLockedChanged;
    boost::signals2::signal<void(bool)> m_hasPasswordChanged;
};

}  // namespace flsettings
