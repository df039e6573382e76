#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/Passwords/ApplyPasswordStrength.h"
#include "Core/Settings/Passwords/PasswordData.h"

namespace flshared {

// The per-user settings object: the client settings plus the user's own keys (interface, meeting, voice
// and video settings, the session password and the meeting access control), over the current user's
// settings storage, with the user-settings converter of policy keys.
//
// The session password's verifier is made under the installation's one SRP identifier, which the machine
// settings hold: the identifier source hands those settings out. Without it the session password is not
// renewed.
//
// The generator of random passwords, the wake-up sender and the command sender are handed in by the
// application (tests hand fakes). Without a command sender, SendAllUserSettings uses the process-wide
// inter-process object.
//
// Any thread may call; the settings operations lock inside the property handler, the injected functions
// have their own mutex.
class UserSettings : public flclientbase::ClientSettings {
public:
    // The settings that hold the SRP identifier (the machine settings); may answer empty.
    using IdentifierSource = std::function<std::shared_ptr<flsettings::ISettings>()>;
    // Sends a command to the other process; true when it was accepted for sending.
    using CommandSender = std::function<bool(flhelper::BCommand& command)>;

    // The container SendAllUserSettings sends.
    static constexpr char AllUserSettings[] = "AllUserSettings";
    // The process SendAllUserSettings sends to (the user-interface side of the product).
    static constexpr uint32_t AllUserSettingsDestination = 2;

    // Over the current user's settings storage of the product.
    explicit UserSettings(const std::wstring& name, IdentifierSource identifierSource = {});
    // Over a given storage (it may be empty: values then live in memory only).
    UserSettings(const std::wstring& name, IdentifierSource identifierSource,
                 std::shared_ptr<flsettings::IStorage> storage);
    ~UserSettings() override;

    // Loads the stored user settings into the object, then, with reloadPolicies, reads the policies again
    // (the first load after construction passes true). Answers whether the storage could be read; without a
    // storage there is nothing to read and the answer is false.
    bool Load(bool reloadPolicies);

    // The container "AllUserSettings" of every registered user setting with its effective value (flag byte 0,
    // which receivers do not use), except the stored-encrypted ones (secrets never leave the process this
    // way).
    flhelper::SettingsIPCContainer MakeAllUserSettingsContainer() const;
    // Sends MakeAllUserSettingsContainer to the user-interface process, without awaiting an answer. Without
    // a sender or an inter-process object nothing is sent and a line at 200 tells it. True when sent.
    bool SendAllUserSettings();

    // A new session-password strength (see flshared::ApplyPasswordStrength): a different strength is stored;
    // the stored strength renews the session password and sends wake-up command 22. Without the identifier's
    // settings a renewal is refused with a line at 300, changing nothing.
    void SetPasswordStrength(int32_t strength);
    // Makes sure the session password matches the strength (a new one with clear), its verifier made under
    // the identifier of the identifier source. Without that source (or when it answers empty) refuses with a
    // line at 300 and changes nothing; answers whether it ran.
    bool RenewDynamicPassword(bool clear);
    // The stored records of the session password and of the customised support edition's password; an
    // absent or unreadable one is incomplete.
    flclientbase::PasswordData GetDynamicPassword() const;
    flclientbase::PasswordData GetVXRPassword() const;

    // Decides on a setting another process sent (a changed setting, class 1 type 3): true when the local
    // value is kept and the sender is to be answered with it. The user-interface process's subclass decides.
    virtual bool ApplyRemoteSetting(const flhelper::BCommand& command) = 0;

    // Hands a prepared change straight to the property handler: storageData is what the storage keeps (an
    // undefined value stores the value itself). Enforced properties are not changed. False when refused.
    bool SetValueInternal(const std::wstring& name, const flsettings::SettingValue& value, int32_t option,
                          const flsettings::SettingValue& storageData,
                          flsettings::PropertyChangedBy changedBy);

    void SetPasswordGenerator(GenerateRandomPasswordFunction generate);
    void SetWakeupSender(WakeupCommandSender send);
    // Replaces the process-wide inter-process object for SendAllUserSettings; empty goes back to it.
    void SetCommandSender(CommandSender send);

protected:
    // Registers the user key table (called once by the constructors, after the client table).
    void RegisterProperties();

private:
    std::shared_ptr<flsettings::ISettings> IdentifierSettings() const;

    std::shared_ptr<flsettings::IStorage> m_storage;
    IdentifierSource m_identifierSource;
    mutable std::mutex m_injectedMutex;
    GenerateRandomPasswordFunction m_generate;
    WakeupCommandSender m_wakeup;
    CommandSender m_commandSender;
};

}  // namespace flshared
