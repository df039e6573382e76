#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace flsettings {
class ISettings;
}

namespace flclientbase {

// Checks a password typed into a password setting together with its confirmation, once, at construction.
// The base of the password handlers, which keep the settings they store into here.
class CPasswordValidator {
public:
    // The results.
    static constexpr int32_t Valid = 1;                // long enough and equal to the confirmation
    static constexpr int32_t Unchanged = 2;            // the entry is the placeholder text
    static constexpr int32_t Empty = 3;                // no password
    static constexpr int32_t TooShort = 4;             // shorter than GetMinimumLength
    static constexpr int32_t ConfirmationDiffers = 5;  // the confirmation is another text

    // Decides the result: the placeholder gives Unchanged (the confirmation is not looked at); else an
    // empty password Empty; else a shorter one than GetMinimumLength TooShort; else Valid when the
    // confirmation is the same text (exact, case-sensitive), ConfirmationDiffers otherwise. The settings
    // take no part in the rules; they may be empty.
    CPasswordValidator(const std::wstring& password, const std::wstring& confirmation, bool strict,
                       std::shared_ptr<flsettings::ISettings> settings);
    // Releases the settings and overwrites the password before its memory is freed.
    virtual ~CPasswordValidator();

    CPasswordValidator(const CPasswordValidator&) = delete;
    CPasswordValidator& operator=(const CPasswordValidator&) = delete;

    // 4 in a host edition or for an empty password; otherwise 6 when strict, else 4.
    uint32_t GetMinimumLength() const;
    // The result is Valid or Unchanged.
    bool IsValid() const noexcept;
    int32_t GetResult() const noexcept { return m_result; }

    // The text a password dialog shows in place of a stored password: ten asterisks. Entering it unchanged
    // keeps the stored password.
    static const std::wstring& GetUnchangedPlaceholder();

protected:
    const std::wstring& GetPassword() const noexcept { return m_password; }
    const std::shared_ptr<flsettings::ISettings>& GetSettings() const noexcept { return m_settings; }
    bool IsStrict() const noexcept { return m_strict; }

private:
    std::shared_ptr<flsettings::ISettings> m_settings;
    std::wstring m_password;
    int32_t m_result = Empty;
    bool m_strict = false;
};

}  // namespace flclientbase
