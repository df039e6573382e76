#include "Core/Settings/Passwords/CPasswordValidator.h"

#include <utility>

#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flclientbase {

namespace {

// Overwrites the characters in a way the compiler may not drop as a dead store.
void Wipe(std::wstring& text) noexcept {
    volatile wchar_t* characters = text.data();
    for (size_t i = 0; i < text.size(); ++i) characters[i] = L'\0';
    text.clear();
}

}  // namespace

CPasswordValidator::CPasswordValidator(const std::wstring& password, const std::wstring& confirmation,
                                       bool strict, std::shared_ptr<flsettings::ISettings> settings)
    : m_settings(std::move(settings)), m_password(password), m_strict(strict) {
    if (m_password == GetUnchangedPlaceholder()) {
        m_result = Unchanged;
    } else if (m_password.empty()) {
        m_result = Empty;
    } else if (m_password.size() < GetMinimumLength()) {
        m_result = TooShort;
    } else if (m_password == confirmation) {
        m_result = Valid;
    } else {
        m_result = ConfirmationDiffers;
    }
}

CPasswordValidator::~CPasswordValidator() {
    m_settings.reset();
    Wipe(m_password);
}

uint32_t CPasswordValidator::GetMinimumLength() const {
    if (flversion::IsHostEdition() || m_password.empty()) return 4;
    return (static_cast<uint32_t>(m_strict) * 2) | 4;
}

bool CPasswordValidator::IsValid() const noexcept { return m_result == Valid || m_result == Unchanged; }

const std::wstring& CPasswordValidator::GetUnchangedPlaceholder() {
    static const std::wstring placeholder(10, L'*');
    return placeholder;
}

}  // namespace flclientbase
