#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"
#include "Core/Management/ClientBase/Wrappers/MultiplePasswordError.h"

namespace flsettings {
class ISettings;
}

namespace flclientbase {

// Lets the view side add, delete and look up the additional permanent passwords, each stored under a key of
// its own beside the main permanent password. The rules and the storage (a verifier, never the clear text)
// are CMultiplePasswordHandler's; this class only translates texts and refusals. Keys and passwords are
// UTF-8 texts of the caller: nothing here keeps or logs a password, and the wide copy made for the handler
// is wiped when the call ends.
//
// The refusing operations write `*error` only when they produced an error and `error` is not null.
class MultiplePasswordHandlerWrapper {
public:
    // Without a settings container: every operation answers false.
    MultiplePasswordHandlerWrapper() = default;
    // Keeps the container, which holds a std::shared_ptr<flsettings::ISettings> (or nothing).
    explicit MultiplePasswordHandlerWrapper(SharedPointerContainer settingsContainer);

    const SharedPointerContainer& settings() const noexcept { return m_settings; }
    void setSettings(SharedPointerContainer settingsContainer);

    // The settings taken from the container; empty when it holds none.
    std::shared_ptr<flsettings::ISettings> settingsPtr() const;

    // Stores the password under a key that has none yet; the password check is strict while
    // "Always_Online" is set. Refusals: empty key 1, key with a password 2, empty password 1, short
    // password 3, the placeholder of an unchanged password 0; a key or password that is no valid UTF-8 1.
    // Without settings false and `error` untouched.
    bool addAdditionalPermanentPassword(const std::string& password, const std::string& key,
                                        MultiplePasswordError* error);
    // Deletes the key's password. Refusals: key without a password 4, empty key 1, a key that is no valid
    // UTF-8 1. Without settings false and `error` untouched.
    bool deleteAdditionalPermanentPasswordForKey(const std::string& key, MultiplePasswordError* error);
    // The key is listed in "MultiPwdMgmtIDs", exactly (same characters, case-sensitive).
    bool hasAdditionalPermanentPasswordForKey(const std::string& key) const;

    // The error of a key state of CMultiplePasswordHandler: new key 4, empty key 1, listed key 2, else 0.
    static MultiplePasswordError errorForKeyValidity(int32_t keyState);
    // The error of a password state of CPasswordValidator: empty 1, too short 3, else 0.
    static MultiplePasswordError errorForPasswordValidity(int32_t passwordState);
    static MultiplePasswordError errorForErrorCode(int64_t code);

private:
    SharedPointerContainer m_settings;
};

}  // namespace flclientbase
