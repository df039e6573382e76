#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Helper/AutoRecording/AutoRecordingSettings.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Storage/IStorage.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

namespace RemoteControl = flhelper::AutoRecordingSettings::RemoteControl;

const std::wstring kPrefix = L"AutoRecordingSettings::RemoteControl::IsEnabledForIncoming: ";
const std::wstring kEnabled = L"AutoRecord_IncomingRemoteControl_Enabled";
const std::wstring kStoragePath = L"AutoRecord_IncomingRemoteControl_StoragePath";
const std::wstring kConfirm = L"AutoRecord_IncomingRemoteControl_Confirm";

// A storage in memory that can be told to fail when opening, reading a name or closing.
class ScriptedStorage : public flsettings::IStorage {
public:
    void Open(bool /*forWriting*/) override {
        ++opens;
        if (failOpen) throw flstd::CException("open refused");
    }
    void Close() override {
        ++closes;
        if (failClose) throw flstd::CException("close refused");
    }
    void Synchronize() override {}
    int32_t GetKind() const override { return 1; }
    std::optional<flsettings::SettingValue> ReadValue(const std::wstring& name,
                                                      flsettings::PropertyFlags) override {
        read.push_back(name);
        if (failingNames.count(name) != 0) throw std::runtime_error("storage unreadable");
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool WriteValue(const std::wstring& name, const flsettings::SettingValue& value,
                    flsettings::PropertyFlags) override {
        values[name] = value;
        return true;
    }
    bool RemoveValue(const std::wstring& name) override {
        values.erase(name);
        return true;
    }
    std::vector<std::wstring> ListKeys() override { return {}; }

    std::map<std::wstring, flsettings::SettingValue> values;
    std::set<std::wstring> failingNames;
    std::vector<std::wstring> read;
    bool failOpen = false;
    bool failClose = false;
    int opens = 0;
    int closes = 0;
};

class AutoRecordingSettingsTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        // An installed edition; the client's own edition (10) runs without installation.
        flversion::SetEditionId(1);
        m_storage = std::make_shared<ScriptedStorage>();
    }

    // Runs the check over the scripted storage, starting from outputs that must be overwritten.
    bool Check(bool& confirmation, std::wstring& path) {
        confirmation = true;
        path = L"left over";
        return RemoteControl::IsEnabledForIncoming(confirmation, path, [this] { return m_storage; });
    }

    std::shared_ptr<ScriptedStorage> m_storage;
};

TEST_F(AutoRecordingSettingsTest, OffWithoutInstallation) {
    flversion::SetEditionId(10);
    fltest::LogCapture log;
    bool factoryCalled = false;
    bool confirmation = true;
    std::wstring path = L"left over";
    EXPECT_FALSE(RemoteControl::IsEnabledForIncoming(confirmation, path, [&] {
        factoryCalled = true;
        return std::shared_ptr<flsettings::IStorage>();
    }));
    EXPECT_FALSE(confirmation);
    EXPECT_EQ(path, L"");
    EXPECT_FALSE(factoryCalled);
    EXPECT_TRUE(
        log.Contains(LogLevelVerbose, kPrefix + L"Ferrolink not installed, auto recording is disabled"));
}

TEST_F(AutoRecordingSettingsTest, TheStoredValuesDecide) {
    const std::optional<flsettings::SettingValue> absent;
    const struct {
        const char* what;
        std::optional<flsettings::SettingValue> enabled;
        std::optional<flsettings::SettingValue> path;
        std::optional<flsettings::SettingValue> confirm;
        bool result;
        std::wstring expectedPath;
        bool expectedConfirmation;
        std::vector<std::wstring> notSet;
    } cases[] = {
        {"enabled, no path", true, absent, true, true, L"", false, {kStoragePath}},
        {"enabled, path, no confirm",
         true,
         std::wstring(L"/srv/recordings"),
         absent,
         true,
         L"/srv/recordings",
         false,
         {kConfirm}},
        {"enabled, path, confirm",
         true,
         std::wstring(L"/srv/recordings"),
         true,
         true,
         L"/srv/recordings",
         true,
         {}},
        {"enabled, path, confirm off",
         true,
         std::wstring(L"/srv/recordings"),
         false,
         true,
         L"/srv/recordings",
         false,
         {}},
        {"disabled but configured",
         false,
         std::wstring(L"/srv/recordings"),
         true,
         false,
         L"/srv/recordings",
         true,
         {}},
        {"enabled absent", absent, std::wstring(L"/srv/recordings"), true, false, L"", false, {kEnabled}},
        {"enabled stored as text", std::wstring(L"true"), absent, absent, false, L"", false, {kEnabled}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_storage = std::make_shared<ScriptedStorage>();
        if (c.enabled) m_storage->values[kEnabled] = *c.enabled;
        if (c.path) m_storage->values[kStoragePath] = *c.path;
        if (c.confirm) m_storage->values[kConfirm] = *c.confirm;
        fltest::LogCapture log;

        bool confirmation = false;
        std::wstring path;
        EXPECT_EQ(Check(confirmation, path), c.result);
        EXPECT_EQ(path, c.expectedPath);
        EXPECT_EQ(confirmation, c.expectedConfirmation);

        for (const auto& key : {kEnabled, kStoragePath, kConfirm}) {
            const bool expected = std::find(c.notSet.begin(), c.notSet.end(), key) != c.notSet.end();
            EXPECT_EQ(log.Contains(LogLevelVerbose, kPrefix + L"Storage-Key " + key + L" not set"), expected)
                << std::string(key.begin(), key.end());
        }
        EXPECT_EQ(log.Contains(LogLevelInfo, kPrefix + L"Auto recording is enabled"), c.result);
        EXPECT_EQ(log.Contains(LogLevelInfo, kPrefix + L"... and confirmation is required"),
                  c.result && c.expectedConfirmation);
        EXPECT_EQ(m_storage->opens, 1);
        EXPECT_EQ(m_storage->closes, 1);
    }
}

TEST_F(AutoRecordingSettingsTest, ConfirmIsReadOnlyWithAPath) {
    m_storage->values[kEnabled] = true;
    m_storage->values[kConfirm] = true;
    bool confirmation = false;
    std::wstring path;
    EXPECT_TRUE(Check(confirmation, path));
    EXPECT_FALSE(confirmation);
    EXPECT_EQ(m_storage->read, (std::vector<std::wstring>{kEnabled, kStoragePath}));
}

TEST_F(AutoRecordingSettingsTest, AStorageThatCannotBeOpenedGivesFalse) {
    const struct {
        const char* what;
        RemoteControl::StorageFactory factory;
        std::wstring line;
    } cases[] = {
        {"factory throws",
         []() -> std::shared_ptr<flsettings::IStorage> { throw flstd::CException("no domain"); },
         L"Error while accessing storage exception: no domain"},
        {"opening throws",
         [] {
             auto storage = std::make_shared<ScriptedStorage>();
             storage->values[kEnabled] = true;
             storage->failOpen = true;
             return storage;
         },
         L"Error while accessing storage exception: open refused"},
        {"no storage", [] { return std::shared_ptr<flsettings::IStorage>(); },
         L"CreateSystemWideStorageInterface returned no IStorage"},
        {"no factory", RemoteControl::StorageFactory(),
         L"CreateSystemWideStorageInterface returned no IStorage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fltest::LogCapture log;
        bool confirmation = true;
        std::wstring path = L"left over";
        EXPECT_FALSE(RemoteControl::IsEnabledForIncoming(confirmation, path, c.factory));
        EXPECT_FALSE(confirmation);
        EXPECT_EQ(path, L"");
        EXPECT_TRUE(log.Contains(LogLevelError, kPrefix + c.line));
        EXPECT_FALSE(log.Contains(kPrefix + L"Auto recording is enabled"));
    }
}

TEST_F(AutoRecordingSettingsTest, AReadFailureGivesFalseAndStillCloses) {
    for (const auto& failing : {kEnabled, kStoragePath, kConfirm}) {
        SCOPED_TRACE(std::string(failing.begin(), failing.end()));
        m_storage = std::make_shared<ScriptedStorage>();
        m_storage->values[kEnabled] = true;
        m_storage->values[kStoragePath] = std::wstring(L"/srv/recordings");
        m_storage->values[kConfirm] = true;
        m_storage->failingNames.insert(failing);
        fltest::LogCapture log;
        bool confirmation = false;
        std::wstring path;
        EXPECT_FALSE(Check(confirmation, path));
        EXPECT_TRUE(log.Contains(LogLevelError,
                                 kPrefix + L"Error while accessing storage exception: storage unreadable"));
        EXPECT_FALSE(log.Contains(kPrefix + L"Auto recording is enabled"));
        EXPECT_EQ(m_storage->closes, 1);
    }
}

TEST_F(AutoRecordingSettingsTest, AFailedCloseIsLoggedAndKeepsTheResult) {
    m_storage->values[kEnabled] = true;
    m_storage->failClose = true;
    fltest::LogCapture log;
    bool confirmation = false;
    std::wstring path;
    EXPECT_TRUE(Check(confirmation, path));
    EXPECT_TRUE(
        log.Contains(LogLevelError, kPrefix + L"Error while closing storage exception: close refused"));
    EXPECT_TRUE(log.Contains(LogLevelInfo, kPrefix + L"Auto recording is enabled"));
}

// Without a factory the machine-wide settings of the product are read.
TEST_F(AutoRecordingSettingsTest, ReadsTheMachineWideSettings) {
    {
        auto machine = flhelper::CreatePlistStorage(1, true);
        ASSERT_NE(machine, nullptr);
        ASSERT_TRUE(machine->WriteValue(kEnabled, true, 0));
        ASSERT_TRUE(machine->WriteValue(kStoragePath, std::wstring(L"/srv/recordings"), 0));
        ASSERT_TRUE(machine->WriteValue(kConfirm, true, 0));
        machine->Close();
    }
    // A value in the user's settings does not count.
    {
        auto user = flhelper::CreatePlistStorage(2, true);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->WriteValue(kConfirm, false, 0));
        user->Close();
    }
    bool confirmation = false;
    std::wstring path;
    EXPECT_TRUE(RemoteControl::IsEnabledForIncoming(confirmation, path));
    EXPECT_EQ(path, L"/srv/recordings");
    EXPECT_TRUE(confirmation);
}

}  // namespace
