#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Settings/Storage/IStorage.h"
#include "Core/Settings/Storage/IStorageEncrypter.h"
#include "Core/Settings/Storage/StorageKeyFile.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Platform/Preferences/PreferencesScope.h"

namespace flsettings {

// The settings storage over one preference domain (flplatform::Preferences): every setting is a key of the
// domain, a backslash-separated name a path through nested groups. Values keep their kinds in the file
// (see StorageValueCoding). Values of properties flagged encrypted are stored as {"$enc": "<base64>"}: the
// text as UTF-8, a byte array as its bytes, any other kind as its JSON text, encrypted with
// EncryptWithPadding under the per-installation key text of the domain's folder (StorageKeyFile); the
// empty text is stored as {"$enc": ""} without encryption. Reading decrypts with DecryptWithPadding and,
// for values imported from older versions that it refuses, with DecryptWithoutPadding (dropping the zero
// fill). Encrypted values are never logged and never written in clear.
//
// Every write goes through to the file at once (the domain is synchronised), so nothing waits for Close.
class StoragePlistOSX : public IStorage {
public:
    // The storage over the process's shared domain of this application id, user and host. The encrypter
    // may be null: the storage then refuses encrypted writes and reads encrypted values as absent. The kind
    // defaults to 1 (machine) for AnyUser, 2 (user) for CurrentUser, else 0; the creator may say otherwise
    // (an ordinary user's "machine" storage lives in the user's own domain). An invalid application id or
    // a scope without a folder gives a storage whose operations throw flstd::CException (writes answer
    // false).
    StoragePlistOSX(std::unique_ptr<IStorageEncrypter> encrypter, const std::string& applicationId,
                    flplatform::PreferencesUser user, flplatform::PreferencesHost host,
                    std::optional<int32_t> kind = std::nullopt);

    // The storage over a given domain, e.g. one in another folder, or a second view of a file standing for
    // another process.
    StoragePlistOSX(std::unique_ptr<IStorageEncrypter> encrypter,
                    std::shared_ptr<flplatform::PreferencesDomain> domain, int32_t kind);

    ~StoragePlistOSX() override;

    StoragePlistOSX(const StoragePlistOSX&) = delete;
    StoragePlistOSX& operator=(const StoragePlistOSX&) = delete;

    void Open(bool forWriting) override;
    void Close() override;
    void Synchronize() override;
    int32_t GetKind() const override;

    std::optional<SettingValue> ReadValue(const std::wstring& name, PropertyFlags flags) override;
    bool WriteValue(const std::wstring& name, const SettingValue& value, PropertyFlags flags) override;
    bool RemoveValue(const std::wstring& name) override;
    std::vector<std::wstring> ListKeys() override;
    // The domain's IsTrusted (a machine domain whose file and folder belong to the trusted owner).
    bool IsTrustedFile(std::string& problem) override;

    // The domain's file; empty when the storage has no domain.
    std::string GetFilePath() const;

private:
    // The domain, or flstd::CException with the reason it has none.
    flplatform::PreferencesDomain& RequireDomain() const;
    std::optional<SettingValue> DecodeEncrypted(const std::wstring& name, const Json::Value& leaf,
                                                PropertyFlags flags);
    std::optional<Json::Value> EncodeEncrypted(const std::wstring& name, const SettingValue& value);

    std::unique_ptr<IStorageEncrypter> m_encrypter;
    std::shared_ptr<flplatform::PreferencesDomain> m_domain;  // null when the scope or id was refused
    std::string m_domainError;                                // why there is no domain
    int32_t m_kind = 0;
    std::unique_ptr<StorageKeyFile> m_keyFile;  // beside the domain file
};

}  // namespace flsettings
