#include "Core/Settings/Storage/StoragePlistOSX.h"

#include <algorithm>
#include <boost/format.hpp>
#include <exception>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/Storage/StorageValueCoding.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/Preferences.h"

namespace flsettings {
namespace {

namespace Values = flplatform::PreferenceValues;

constexpr size_t kCipherBlockSize = 16;

int32_t DefaultKind(flplatform::PreferencesUser user) {
    switch (user) {
        case flplatform::PreferencesUser::AnyUser:
            return 1;  // StorageKindMachine
        case flplatform::PreferencesUser::CurrentUser:
            return 2;  // StorageKindUser
        case flplatform::PreferencesUser::None:
        default:
            return 0;
    }
}

flstd::ByteArrayTuple ToTuple(const std::string& bytes) {
    if (bytes.empty()) return {0, nullptr};
    std::shared_ptr<uint8_t[]> buffer(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    return {bytes.size(), std::move(buffer)};
}

std::string FromTuple(const flstd::ByteArrayTuple& tuple) {
    const auto bytes = flstd::CopyByteArrayTupleToVector(tuple);
    return std::string(bytes.begin(), bytes.end());
}

// Overwrites a text that held a secret before its memory is released.
void Wipe(std::string& text) {
    volatile char* data = text.data();
    for (size_t i = 0; i < text.size(); ++i) data[i] = 0;
    text.clear();
}

// The setting name as a preference key; empty when the name has no exact UTF-8 form.
std::string KeyOf(const std::wstring& name) {
    std::string key = flstd::WideToUtf8(name);
    if (flstd::Utf8ToWide(key) != name) return {};
    return key;
}

}  // namespace

StoragePlistOSX::StoragePlistOSX(std::unique_ptr<IStorageEncrypter> encrypter,
                                 const std::string& applicationId, flplatform::PreferencesUser user,
                                 flplatform::PreferencesHost host, std::optional<int32_t> kind)
    : m_encrypter(std::move(encrypter)), m_kind(kind.value_or(DefaultKind(user))) {
    try {
        m_domain = flplatform::Preferences::GetDomain(applicationId, user, host);
        m_keyFile = std::make_unique<StorageKeyFile>(m_domain->GetDirectory());
    } catch (const flstd::CException& exception) {
        m_domainError = std::string("StoragePlistOSX: ") + exception.what();
        FL_LOG(LogLevelError, flstd::Utf8ToWide(m_domainError));
    }
}

StoragePlistOSX::StoragePlistOSX(std::unique_ptr<IStorageEncrypter> encrypter,
                                 std::shared_ptr<flplatform::PreferencesDomain> domain, int32_t kind)
    : m_encrypter(std::move(encrypter)), m_domain(std::move(domain)), m_kind(kind) {
    if (m_domain) {
        m_keyFile = std::make_unique<StorageKeyFile>(m_domain->GetDirectory());
    } else {
        m_domainError = "StoragePlistOSX: no preference domain";
    }
}

StoragePlistOSX::~StoragePlistOSX() = default;

flplatform::PreferencesDomain& StoragePlistOSX::RequireDomain() const {
    if (!m_domain) throw flstd::CException(m_domainError);
    return *m_domain;
}

std::string StoragePlistOSX::GetFilePath() const {
    return m_domain ? m_domain->GetFilePath() : std::string();
}

int32_t StoragePlistOSX::GetKind() const { return m_kind; }

void StoragePlistOSX::Open(bool /*forWriting*/) {
    // Reading what other processes stored is the whole of opening: writes go through at once.
    Synchronize();
}

void StoragePlistOSX::Close() {
    flplatform::PreferencesDomain& domain = RequireDomain();
    if (domain.HasPendingChanges() && !domain.Synchronize()) {
        throw flstd::CException("StoragePlistOSX::Close: cannot write " + domain.GetFilePath());
    }
}

void StoragePlistOSX::Synchronize() {
    flplatform::PreferencesDomain& domain = RequireDomain();
    if (!domain.Synchronize()) {
        throw flstd::CException("StoragePlistOSX::Synchronize: cannot synchronise " + domain.GetFilePath());
    }
}

std::optional<SettingValue> StoragePlistOSX::ReadValue(const std::wstring& name, PropertyFlags flags) {
    flplatform::PreferencesDomain& domain = RequireDomain();
    const std::string key = KeyOf(name);
    if (key.empty()) return std::nullopt;
    const std::optional<Json::Value> leaf = domain.CopyValue(key);
    if (!leaf) return std::nullopt;
    if (leaf->isObject() && leaf->isMember(Values::EncryptedMember))
        return DecodeEncrypted(name, *leaf, flags);
    std::optional<SettingValue> value = StorageValueCoding::Decode(*leaf, flags);
    if (!value) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"StoragePlistOSX::ReadValue: the stored %1% under '%2%' is not of the "
                                     L"setting's kind, ignored") %
                          StorageValueCoding::DescribeJsonType(*leaf) % name);
    }
    return value;
}

std::optional<SettingValue> StoragePlistOSX::DecodeEncrypted(const std::wstring& name,
                                                             const Json::Value& leaf, PropertyFlags flags) {
    const Json::Value& text = leaf[Values::EncryptedMember];
    if (leaf.size() != 1 || !text.isString()) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"StoragePlistOSX::ReadValue: the encrypted value under '%1%' is malformed, "
                           L"ignored") %
                name);
        return std::nullopt;
    }
    const std::vector<uint8_t> cipher = flstd::Base64Decode(text.asString());
    std::string plain;
    if (!cipher.empty()) {
        const auto keyText = m_encrypter && m_keyFile ? m_keyFile->ReadKeyText() : std::nullopt;
        if (!m_encrypter || !keyText) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"StoragePlistOSX::ReadValue: no key to decrypt the value under '%1%'") %
                    name);
            return std::nullopt;
        }
        const flstd::ByteArrayTuple data = ToTuple(std::string(cipher.begin(), cipher.end()));
        try {
            plain = FromTuple(m_encrypter->DecryptWithPadding(*keyText, data));
        } catch (const std::exception&) {
            plain.clear();  // refused; the older form below may still read it
        }
        // Values imported from older versions were encrypted without padding, under the built-in key.
        if (plain.empty() && cipher.size() % kCipherBlockSize == 0) {
            try {
                plain = FromTuple(m_encrypter->DecryptWithoutPadding(data));
            } catch (const std::exception&) {
                plain.clear();
            }
            if (ValueIndexOfKind(flags) != SettingValue::IndexByteArray) {
                while (!plain.empty() && plain.back() == '\0') plain.pop_back();
            }
        }
        if (plain.empty()) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"StoragePlistOSX::ReadValue: the value under '%1%' cannot be decrypted, "
                               L"ignored") %
                    name);
            return std::nullopt;
        }
    }

    std::optional<SettingValue> value;
    switch (ValueIndexOfKind(flags)) {
        case SettingValue::IndexUndefined:  // read as the text it most likely is
        case SettingValue::IndexString:
            value = SettingValue(flstd::Utf8ToWide(plain));
            break;
        case SettingValue::IndexByteArray:
            value = SettingValue(ToTuple(plain));
            break;
        default: {
            // Other kinds are encrypted as the JSON text of a one-element list.
            Json::Value list;
            if (!plain.empty() && JsonHelper::ReadFromString(plain, list) && list.isArray() &&
                list.size() == 1) {
                value = StorageValueCoding::Decode(list[0], flags);
            }
            if (!value) {
                FL_LOG_FORMAT(
                    LogLevelError,
                    boost::wformat(L"StoragePlistOSX::ReadValue: the encrypted value under '%1%' is not "
                                   L"of the setting's kind, ignored") %
                        name);
            }
            break;
        }
    }
    Wipe(plain);
    return value;
}

std::optional<Json::Value> StoragePlistOSX::EncodeEncrypted(const std::wstring& name,
                                                            const SettingValue& value) {
    std::string plain;
    if (const auto* text = std::get_if<std::wstring>(&value)) {
        plain = flstd::WideToUtf8(*text);  // texts are encrypted as UTF-8
    } else if (const auto* bytes = std::get_if<flstd::ByteArrayTuple>(&value)) {
        plain = FromTuple(*bytes);
    } else {
        const auto json = StorageValueCoding::Encode(value);
        if (!json) return std::nullopt;
        Json::Value list(Json::arrayValue);
        list.append(*json);
        plain = JsonHelper::WriteToString(list);
    }

    Json::Value leaf(Json::objectValue);
    if (plain.empty()) {
        // Nothing to hide: an empty value is kept as an empty encrypted value.
        leaf[Values::EncryptedMember] = "";
        return leaf;
    }
    const auto keyText = m_encrypter && m_keyFile ? m_keyFile->GetOrCreateKeyText() : std::nullopt;
    if (!m_encrypter || !keyText) {
        Wipe(plain);
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"StoragePlistOSX::WriteValue: no key to encrypt the value of '%1%', not "
                           L"stored") %
                name);
        return std::nullopt;
    }
    flstd::ByteArrayTuple cipher{0, nullptr};
    try {
        cipher = m_encrypter->EncryptWithPadding(*keyText, ToTuple(plain));
    } catch (const std::exception&) {
        cipher = {0, nullptr};
    }
    Wipe(plain);
    if (cipher.first == 0 || !cipher.second) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"StoragePlistOSX::WriteValue: the value of '%1%' cannot be encrypted, not "
                           L"stored") %
                name);
        return std::nullopt;
    }
    leaf[Values::EncryptedMember] = flstd::WideToUtf8(flstd::Base64Encode(cipher.second.get(), cipher.first));
    return leaf;
}

bool StoragePlistOSX::WriteValue(const std::wstring& name, const SettingValue& value, PropertyFlags flags) {
    if (!m_domain) {
        FL_LOG(LogLevelError, flstd::Utf8ToWide(m_domainError));
        return false;
    }
    const std::string key = KeyOf(name);
    if (key.empty() || value.IsUndefined()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"StoragePlistOSX::WriteValue: refused to store '%1%' (%2%)") % name %
                          (key.empty() ? L"invalid name" : L"no value"));
        return false;
    }
    std::optional<Json::Value> leaf;
    if (IsStoredEncrypted(flags)) {
        leaf = EncodeEncrypted(name, value);
        if (!leaf) return false;  // logged
    } else {
        leaf = StorageValueCoding::Encode(value);
        if (!leaf) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"StoragePlistOSX::WriteValue: the value of '%1%' has no stored form (a "
                               L"number that is not finite), not stored") %
                    name);
            return false;
        }
    }
    try {
        if (!m_domain->SetValue(key, leaf)) return false;  // logged
        if (!m_domain->Synchronize()) return false;        // logged; the change waits for the next try
        // Another process may have made the name a group meanwhile; then the change was dropped.
        const auto stored = m_domain->CopyValue(key);
        return stored && *stored == *leaf;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"StoragePlistOSX::WriteValue", exception);
        return false;
    }
}

bool StoragePlistOSX::RemoveValue(const std::wstring& name) {
    if (!m_domain) {
        FL_LOG(LogLevelError, flstd::Utf8ToWide(m_domainError));
        return false;
    }
    const std::string key = KeyOf(name);
    if (key.empty()) return true;  // no such name can be stored
    try {
        if (!m_domain->CopyValue(key)) return true;
        if (!m_domain->SetValue(key, std::nullopt) || !m_domain->Synchronize()) return false;
        return !m_domain->CopyValue(key);
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"StoragePlistOSX::RemoveValue", exception);
        return false;
    }
}

std::vector<std::wstring> StoragePlistOSX::ListKeys() {
    flplatform::PreferencesDomain& domain = RequireDomain();
    std::vector<std::wstring> names;
    for (const std::string& key : domain.CopyLeafKeyList()) names.push_back(flstd::Utf8ToWide(key));
    std::sort(names.begin(), names.end());
    return names;
}

bool StoragePlistOSX::IsTrustedFile(std::string& problem) {
    if (!m_domain) {
        problem = m_domainError;
        return false;
    }
    if (m_domain->IsTrusted()) return true;
    problem = m_domain->GetTrustProblem();
    return false;
}

}  // namespace flsettings
