#include "Core/Settings/UserDefaults/FLUserDefaultsPasswordLockImpl.h"

#include <cryptopp/misc.h>

#include <utility>

#include "Core/Helper/Crypto/Hash/ConstantTimeCompare.h"
#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"

namespace flsettings {

namespace {

void Wipe(std::string& text) {
    if (!text.empty()) CryptoPP::SecureWipeBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    text.clear();
}

}  // namespace

FLUserDefaultsPasswordLockImpl::FLUserDefaultsPasswordLockImpl(std::weak_ptr<FLUserDefaultsImpl> defaults)
    : m_defaults(std::move(defaults)) {}

FLUserDefaultsPasswordLockImpl::~FLUserDefaultsPasswordLockImpl() {
    std::lock_guard lock(m_stateMutex);
    forgetPasswordLocked();
}

void FLUserDefaultsPasswordLockImpl::forgetPasswordLocked() {
    Wipe(m_password);
    m_open = false;
    m_openVerifier.Clear();
}

flstd::ByteArrayWrapper FLUserDefaultsPasswordLockImpl::storedVerifier() const {
    const auto defaults = m_defaults.lock();
    if (!defaults) return {};
    const auto bytes = defaults->dataForKey(OptionsPasswordHashKey);
    if (!bytes) return {};
    return flstd::ByteArrayWrapper::FromByteArrayTuple(*bytes, true);
}

bool FLUserDefaultsPasswordLockImpl::isLockedWith(const flstd::ByteArrayWrapper& verifier) const {
    if (verifier.IsEmpty()) return false;
    std::lock_guard lock(m_stateMutex);
    return !(m_open && flencrypt::ConstantTimeEquals(m_openVerifier, verifier));
}

bool FLUserDefaultsPasswordLockImpl::hasPassword() const { return !storedVerifier().IsEmpty(); }

bool FLUserDefaultsPasswordLockImpl::isLocked() const { return isLockedWith(storedVerifier()); }

bool FLUserDefaultsPasswordLockImpl::unlockWithPassword(const std::string& password) {
    if (password.empty()) return false;
    bool wasLocked = false;
    {
        std::lock_guard operation(m_operationMutex);
        const flstd::ByteArrayWrapper verifier = storedVerifier();
        if (verifier.IsEmpty()) return false;
        const auto hash = flencrypt::PasswordHashPBKDF2::FromBytes(verifier);
        if (!hash) {
            FL_LOG(300,
                   L"FLUserDefaultsPasswordLockImpl: the stored options password verifier is unreadable");
            return false;
        }
        // The comparison inside Verify takes the same time wherever the hashes differ.
        if (!hash->Verify(password)) return false;
        wasLocked = isLockedWith(verifier);
        std::lock_guard lock(m_stateMutex);
        Wipe(m_password);
        m_password = password;
        m_open = true;
        m_openVerifier = verifier;
    }
    if (wasLocked) m_isLockedChanged(false);
    return true;
}

void FLUserDefaultsPasswordLockImpl::lock() {
    bool wasLocked = false;
    bool locked = false;
    {
        std::lock_guard operation(m_operationMutex);
        const flstd::ByteArrayWrapper verifier = storedVerifier();
        wasLocked = isLockedWith(verifier);
        {
            std::lock_guard lock(m_stateMutex);
            forgetPasswordLocked();
        }
        locked = isLockedWith(verifier);
    }
    if (locked != wasLocked) m_isLockedChanged(locked);
}

std::optional<std::string> FLUserDefaultsPasswordLockImpl::unlockedPassword() const {
    const flstd::ByteArrayWrapper verifier = storedVerifier();
    if (verifier.IsEmpty() || isLockedWith(verifier)) return std::nullopt;
    std::lock_guard lock(m_stateMutex);
    return m_password;
}

bool FLUserDefaultsPasswordLockImpl::changePassword(const std::string& password) {
    const auto defaults = m_defaults.lock();
    if (!defaults) return false;
    bool lockedBefore = false;
    bool lockedAfter = false;
    bool hasPasswordAfter = false;
    {
        std::lock_guard operation(m_operationMutex);
        const flstd::ByteArrayWrapper before = storedVerifier();
        lockedBefore = isLockedWith(before);
        if (lockedBefore) return false;

        flstd::ByteArrayWrapper verifier;
        if (!password.empty()) {
            const flstd::ByteArrayWrapper salt = flencrypt::RandomSource::GenerateBytes(SaltLength);
            verifier = flencrypt::PasswordHashPBKDF2::HashPassword(
                           password, salt, flencrypt::PasswordHashPBKDF2::DefaultIterations,
                           flencrypt::PasswordHashPBKDF2::DefaultHashLength)
                           .ToBytes();
        }
        std::optional<SettingValue> value;
        if (!verifier.IsEmpty()) value = SettingValue(verifier.ToByteArrayTuple(true));
        if (!defaults->setObject(value, OptionsPasswordHashKey)) return false;
        // The store may still hold something else (a default or a policy): only what reads back counts.
        const flstd::ByteArrayWrapper stored = storedVerifier();
        if (!(stored == verifier)) return false;
        {
            std::lock_guard lock(m_stateMutex);
            forgetPasswordLocked();
            if (!verifier.IsEmpty()) {
                m_password = password;
                m_open = true;
                m_openVerifier = verifier;
            }
        }
        lockedAfter = isLockedWith(stored);
        hasPasswordAfter = !stored.IsEmpty();
    }
    m_hasPasswordChanged(hasPasswordAfter);
    if (lockedAfter != lockedBefore) m_isLockedChanged(lockedAfter);
    return true;
}

boost::signals2::connection FLUserDefaultsPasswordLockImpl::observeIsLocked(StateObserver observer,
                                                                            bool initial) {
    if (!observer) return {};
    auto connection = m_isLockedChanged.connect(observer);
    if (initial) observer(isLocked());
    return connection;
}

boost::signals2::connection FLUserDefaultsPasswordLockImpl::observeHasPassword(StateObserver observer,
                                                                               bool initial) {
    if (!observer) return {};
    auto connection = m_hasPasswordChanged.connect(observer);
    if (initial) observer(hasPassword());
    return connection;
}

}  // namespace flsettings
