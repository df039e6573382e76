#include "Core/Management/ClientBase/Wrappers/MultiplePasswordHandlerWrapper.h"

#include <algorithm>
#include <boost/system/error_code.hpp>
#include <utility>
#include <vector>

#include "Core/Helper/SecureMemory/SecureWipe.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/CMultiplePasswordHandler.h"
#include "Core/Settings/Passwords/CPasswordValidator.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"

namespace flclientbase {

namespace {

constexpr wchar_t AlwaysOnline[] = L"Always_Online";

// A wide copy of a secret that is wiped when it goes.
class WipedWideText {
public:
    explicit WipedWideText(std::wstring text) : m_text(std::move(text)) {}
    ~WipedWideText() { flhelper::SecureWipe(m_text); }
    WipedWideText(const WipedWideText&) = delete;
    WipedWideText& operator=(const WipedWideText&) = delete;
    const std::wstring& get() const noexcept { return m_text; }

private:
    std::wstring m_text;
};

// The wide text of UTF-8; false when it is no valid UTF-8 (a lenient conversion would let two different
// keys meet in one).
bool ToWide(const std::string& utf8, std::wstring& wide) {
    boost::system::error_code ec;
    wide = flstd::Utf8ToWideStrict(utf8, ec);
    return !ec;
}

void Report(MultiplePasswordError* error, const MultiplePasswordError& value) {
    if (error != nullptr) *error = value;
}

}  // namespace

MultiplePasswordHandlerWrapper::MultiplePasswordHandlerWrapper(SharedPointerContainer settingsContainer)
    : m_settings(std::move(settingsContainer)) {}

void MultiplePasswordHandlerWrapper::setSettings(SharedPointerContainer settingsContainer) {
    m_settings = std::move(settingsContainer);
}

std::shared_ptr<flsettings::ISettings> MultiplePasswordHandlerWrapper::settingsPtr() const {
    return std::static_pointer_cast<flsettings::ISettings>(m_settings.sharedPointer());
}

bool MultiplePasswordHandlerWrapper::addAdditionalPermanentPassword(const std::string& password,
                                                                    const std::string& key,
                                                                    MultiplePasswordError* error) {
    const std::shared_ptr<flsettings::ISettings> settings = settingsPtr();
    if (!settings) return false;

    std::wstring wideKey;
    std::wstring widePassword;
    const bool keyValid = ToWide(key, wideKey);
    const bool passwordValid = ToWide(password, widePassword);
    const WipedWideText secret(std::move(widePassword));
    if (!keyValid || !passwordValid) {
        Report(error, errorForErrorCode(MultiplePasswordError::InvalidArgument));
        return false;
    }

    CMultiplePasswordHandler handler(wideKey, secret.get(), secret.get(), settings->GetBool(AlwaysOnline),
                                     settings);
    const CMultiplePasswordHandler::PasswordInfo info = handler.GetPasswordInfo();
    if (info.keyState != CMultiplePasswordHandler::NewKey) {
        Report(error, errorForKeyValidity(info.keyState));
        return false;
    }
    if (!info.passwordPasses) {
        Report(error, errorForPasswordValidity(info.passwordState));
        return false;
    }
    // The placeholder of an unchanged password passes the check but is no password to store.
    if (info.passwordState == CPasswordValidator::Unchanged) {
        Report(error, errorForErrorCode(MultiplePasswordError::UnknownError));
        return false;
    }
    try {
        if (handler.StorePassword()) return true;
    } catch (const flstd::CException&) {
        // The settings refused the record (e.g. the password identifier could not be stored); the view side
        // gets a refusal rather than an exception.
    }
    Report(error, errorForErrorCode(MultiplePasswordError::UnknownError));
    return false;
}

bool MultiplePasswordHandlerWrapper::deleteAdditionalPermanentPasswordForKey(const std::string& key,
                                                                             MultiplePasswordError* error) {
    const std::shared_ptr<flsettings::ISettings> settings = settingsPtr();
    if (!settings) return false;

    std::wstring wideKey;
    if (!ToWide(key, wideKey)) {
        Report(error, errorForErrorCode(MultiplePasswordError::InvalidArgument));
        return false;
    }
    CMultiplePasswordHandler handler(wideKey, std::wstring(), std::wstring(), false, settings);
    if (handler.GetKeyState() == CMultiplePasswordHandler::ListedKey && handler.DeletePassword()) return true;
    // A key listed at construction but gone before the delete counts as a key without a password.
    const int32_t keyState = handler.GetKeyState() == CMultiplePasswordHandler::ListedKey
                                 ? CMultiplePasswordHandler::NewKey
                                 : handler.GetKeyState();
    Report(error, errorForKeyValidity(keyState));
    return false;
}

bool MultiplePasswordHandlerWrapper::hasAdditionalPermanentPasswordForKey(const std::string& key) const {
    const std::shared_ptr<flsettings::ISettings> settings = settingsPtr();
    if (!settings) return false;
    std::wstring wideKey;
    if (!ToWide(key, wideKey)) return false;
    const std::vector<std::wstring> keys = settings->GetStringVector(PasswordSettingsNames::MultiPwdMgmtIDs);
    return std::find(keys.begin(), keys.end(), wideKey) != keys.end();
}

MultiplePasswordError MultiplePasswordHandlerWrapper::errorForKeyValidity(int32_t keyState) {
    switch (keyState) {
        case CMultiplePasswordHandler::NewKey:
            return errorForErrorCode(MultiplePasswordError::PasswordNotFound);
        case CMultiplePasswordHandler::EmptyKey:
            return errorForErrorCode(MultiplePasswordError::InvalidArgument);
        case CMultiplePasswordHandler::ListedKey:
            return errorForErrorCode(MultiplePasswordError::PasswordAlreadySet);
        default:
            return errorForErrorCode(MultiplePasswordError::UnknownError);
    }
}

MultiplePasswordError MultiplePasswordHandlerWrapper::errorForPasswordValidity(int32_t passwordState) {
    switch (passwordState) {
        case CPasswordValidator::Empty:
            return errorForErrorCode(MultiplePasswordError::InvalidArgument);
        case CPasswordValidator::TooShort:
            return errorForErrorCode(MultiplePasswordError::PasswordTooShort);
        default:
            return errorForErrorCode(MultiplePasswordError::UnknownError);
    }
}

MultiplePasswordError MultiplePasswordHandlerWrapper::errorForErrorCode(int64_t code) {
    return MultiplePasswordError(code);
}

}  // namespace flclientbase
