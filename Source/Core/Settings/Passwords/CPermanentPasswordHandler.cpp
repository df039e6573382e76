#include "Core/Settings/Passwords/CPermanentPasswordHandler.h"

#include <utility>

#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/CSRPPasswordHelper.h"
#include "Core/Settings/Passwords/PasswordDate.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"

namespace flclientbase {

CPermanentPasswordHandler::CPermanentPasswordHandler(const std::wstring& password,
                                                     const std::wstring& confirmation, bool strict,
                                                     std::shared_ptr<flsettings::ISettings> settings)
    : CPasswordValidator(password, confirmation, strict, std::move(settings)) {}

CPermanentPasswordHandler::PasswordInfo CPermanentPasswordHandler::GetPasswordInfo() const {
    return {GetResult() == Empty || IsValid(), GetResult(), GetMinimumLength()};
}

bool CPermanentPasswordHandler::StorePassword() {
    const std::shared_ptr<flsettings::ISettings>& settings = GetSettings();
    if (!settings || (GetResult() != Valid && GetResult() != Empty)) return false;
    flstd::ByteArrayWrapper record;
    if (GetResult() == Valid)
        record = CSRPPasswordHelper::CreatePasswordData(*settings, GetPassword()).Serialize();
    settings->SetValue(PasswordSettingsNames::PermanentPassword,
                       flsettings::SettingValue(record.ToByteArrayTuple()), 0,
                       flsettings::PropertyChangedBy::User);
    settings->SetValue(PasswordSettingsNames::PermanentPasswordDate, flsettings::SettingValue(PasswordDate()),
                       0, flsettings::PropertyChangedBy::User);
    return true;
}

}  // namespace flclientbase
