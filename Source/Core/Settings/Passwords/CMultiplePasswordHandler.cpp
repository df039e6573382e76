#include "Core/Settings/Passwords/CMultiplePasswordHandler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Passwords/CSRPPasswordHelper.h"
#include "Core/Settings/Passwords/PasswordDate.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"

namespace flclientbase {

namespace {

namespace Names = PasswordSettingsNames;

// The key's position in the key list, or the list's size when it is absent.
size_t PositionOf(const std::vector<std::wstring>& keys, const std::wstring& key) {
    return static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

template <typename T>
void EraseAt(std::vector<T>& list, size_t position) {
    if (position < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
}

// Writes the three lists. When storing, the records go first, so a new key is never listed before its
// record; when deleting, the key list goes first, so no key is left pointing at a removed record.
void WriteLists(flsettings::ISettings& settings, std::vector<std::wstring> keys,
                std::vector<flstd::ByteArrayTuple> records, std::vector<std::wstring> dates, bool keysFirst) {
    auto writeKeys = [&] {
        settings.SetValue(Names::MultiPwdMgmtIDs, flsettings::SettingValue(std::move(keys)), 0,
                          flsettings::PropertyChangedBy::User);
    };
    if (keysFirst) writeKeys();
    settings.SetValue(Names::MultiPwdMgmtPwdData, flsettings::SettingValue(std::move(records)), 0,
                      flsettings::PropertyChangedBy::User);
    settings.SetValue(Names::MultiPwdMgmtPwdDataDate, flsettings::SettingValue(std::move(dates)), 0,
                      flsettings::PropertyChangedBy::User);
    if (!keysFirst) writeKeys();
}

}  // namespace

CMultiplePasswordHandler::CMultiplePasswordHandler(const std::wstring& key, const std::wstring& password,
                                                   const std::wstring& confirmation, bool strict,
                                                   std::shared_ptr<flsettings::ISettings> settings)
    : CPasswordValidator(password, confirmation, strict, std::move(settings)), m_key(key) {
    if (!GetSettings()) {
        m_keyState = NoSettings;
    } else if (m_key.empty()) {
        m_keyState = EmptyKey;
    } else {
        const std::vector<std::wstring> keys = GetSettings()->GetStringVector(Names::MultiPwdMgmtIDs);
        m_keyState = PositionOf(keys, m_key) < keys.size() ? ListedKey : NewKey;
    }
}

CMultiplePasswordHandler::PasswordInfo CMultiplePasswordHandler::GetPasswordInfo() const {
    return {IsValid(), GetResult(), m_keyState};
}

bool CMultiplePasswordHandler::StorePassword() {
    if (GetResult() != Valid || (m_keyState != NewKey && m_keyState != ListedKey)) return false;
    flsettings::ISettings& settings = *GetSettings();
    const flstd::ByteArrayWrapper record =
        CSRPPasswordHelper::CreatePasswordData(settings, GetPassword()).Serialize();

    std::vector<std::wstring> keys = settings.GetStringVector(Names::MultiPwdMgmtIDs);
    std::vector<flstd::ByteArrayTuple> records = settings.GetByteArrayVector(Names::MultiPwdMgmtPwdData);
    std::vector<std::wstring> dates = settings.GetStringVector(Names::MultiPwdMgmtPwdDataDate);
    // Read again: the key may have been added or removed since construction.
    const size_t position = PositionOf(keys, m_key);
    if (position == keys.size()) keys.push_back(m_key);
    if (records.size() <= position) records.resize(position + 1);
    if (dates.size() <= position) dates.resize(position + 1);
    records[position] = record.ToByteArrayTuple();
    dates[position] = PasswordDate();
    WriteLists(settings, std::move(keys), std::move(records), std::move(dates), false);
    m_keyState = ListedKey;
    return true;
}

bool CMultiplePasswordHandler::DeletePassword() {
    if (m_keyState != ListedKey) return false;
    flsettings::ISettings& settings = *GetSettings();
    std::vector<std::wstring> keys = settings.GetStringVector(Names::MultiPwdMgmtIDs);
    const size_t position = PositionOf(keys, m_key);
    if (position == keys.size()) return false;
    std::vector<flstd::ByteArrayTuple> records = settings.GetByteArrayVector(Names::MultiPwdMgmtPwdData);
    std::vector<std::wstring> dates = settings.GetStringVector(Names::MultiPwdMgmtPwdDataDate);
    EraseAt(keys, position);
    EraseAt(records, position);
    EraseAt(dates, position);
    WriteLists(settings, std::move(keys), std::move(records), std::move(dates), true);
    m_keyState = NewKey;
    return true;
}

}  // namespace flclientbase
