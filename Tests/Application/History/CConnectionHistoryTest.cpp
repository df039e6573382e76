#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Application/History/CConnectionHistory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flsettings::PropertyChangedBy;
using flsettings::SettingValue;
using Ids = std::vector<int32_t>;
using Texts = std::vector<std::wstring>;

constexpr wchar_t ConnectionHistory[] = L"ConnectionHistory";
constexpr wchar_t LastAccountConnections[] = L"Last_Account_Connections";

class StoredUserSettings : public flshared::UserSettings {
public:
    StoredUserSettings() : flshared::UserSettings(L"UserSettings") { Load(false); }
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

// The user settings of the test's home, installed as the process-wide settings, with a count of the writes
// of both lists.
class ConnectionHistoryTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_settings = std::make_shared<StoredUserSettings>();
        flshared::SettingsHolder::Set(m_settings);
    }
    void TearDown() override {
        m_historyWrites.disconnect();
        m_accountWrites.disconnect();
        m_settings.reset();
        CoreRuntime::TearDown();
    }

    void Store(const Ids& ids) {
        m_settings->SetValue(ConnectionHistory, SettingValue(ids), 0, PropertyChangedBy::Logic);
    }
    void StoreAccounts(const Texts& texts) {
        m_settings->SetValue(LastAccountConnections, SettingValue(texts), 0, PropertyChangedBy::Logic);
    }
    Ids Stored() const { return m_settings->GetIntList(ConnectionHistory); }

    // Counts the writes from now on.
    void CountWrites() {
        m_historyWrites = m_settings->ConnectValueChanged(
            ConnectionHistory, [this](const std::wstring&, const SettingValue&) { ++historyWrites; }, false);
        m_accountWrites = m_settings->ConnectValueChanged(
            LastAccountConnections, [this](const std::wstring&, const SettingValue&) { ++accountWrites; },
            false);
    }

    std::shared_ptr<StoredUserSettings> m_settings;
    int historyWrites = 0;
    int accountWrites = 0;

private:
    boost::signals2::connection m_historyWrites;
    boost::signals2::connection m_accountWrites;
};

TEST_F(ConnectionHistoryTest, CarriesTheStoredHistoryThroughARun) {
    Store({5, 7, 9});
    {
        flgui::CConnectionHistory history;
        EXPECT_EQ(history.GetConnectionIds(), (Ids{5, 7, 9}));
        EXPECT_TRUE(history.GetAccountConnectionIds().empty());
        Store({1});
    }
    EXPECT_EQ(Stored(), (Ids{5, 7, 9}));
    // Also in the user's settings file.
    EXPECT_EQ(StoredUserSettings().GetIntList(ConnectionHistory), (Ids{5, 7, 9}));
}

TEST_F(ConnectionHistoryTest, AnEmptyHistoryIsNeverWritten) {
    {
        flgui::CConnectionHistory history;
        EXPECT_TRUE(history.GetConnectionIds().empty());
        Store({4});
        CountWrites();
    }
    EXPECT_EQ(historyWrites, 0);
    EXPECT_EQ(Stored(), (Ids{4}));
}

TEST_F(ConnectionHistoryTest, WithoutProcessWideSettingsNothingIsReadOrWritten) {
    Store({5, 7, 9});
    StoreAccounts({L"12"});
    flshared::SettingsHolder::Reset();
    CountWrites();
    {
        flgui::CConnectionHistory history;
        EXPECT_TRUE(history.GetConnectionIds().empty());
        EXPECT_TRUE(history.GetAccountConnectionIds().empty());
        // Settings that appear later are not written either: the store holds nothing to write.
        flshared::SettingsHolder::Set(m_settings);
    }
    EXPECT_EQ(historyWrites, 0);
    EXPECT_EQ(Stored(), (Ids{5, 7, 9}));
}

TEST_F(ConnectionHistoryTest, ReadsAccountConnectionsAndNeverWritesThem) {
    StoreAccounts({L"12", L"-3"});
    CountWrites();
    {
        flgui::CConnectionHistory history;
        EXPECT_EQ(history.GetAccountConnectionIds(), (Ids{12, -3}));
    }
    EXPECT_EQ(accountWrites, 0);
    EXPECT_EQ(m_settings->GetStringList(LastAccountConnections), (Texts{L"12", L"-3"}));
}

TEST_F(ConnectionHistoryTest, SkipsAccountEntriesThatAreNoDecimalInteger) {
    struct Case {
        Texts stored;
        Ids expected;
        size_t skipped;
    };
    const Case cases[] = {
        {{L"12", L"", L"7x"}, {12}, 2},
        {{L"+8", L"-", L"2147483647", L"-2147483648"}, {8, 2147483647, -2147483647 - 1}, 1},
        {{L"2147483648", L"-2147483649", L"99999999999999999999", L" 5", L"0x10"}, {}, 5},
    };
    for (const Case& c : cases) {
        StoreAccounts(c.stored);
        fltest::LogCapture log;
        flgui::CConnectionHistory history;
        EXPECT_EQ(history.GetAccountConnectionIds(), c.expected) << c.stored.size();
        EXPECT_EQ(log.RecordsWith("not a decimal integer").size(), c.skipped);
        for (const auto& record : log.RecordsWith("not a decimal integer")) EXPECT_EQ(record.marker, "!  ");
    }
    // The whole line for the first case's empty entry.
    StoreAccounts({L"7x"});
    fltest::LogCapture log;
    flgui::CConnectionHistory history;
    EXPECT_TRUE(log.Contains(LogLevelWarning,
                             L"CConnectionHistory::Load: skipping the entry \"7x\" of "
                             L"Last_Account_Connections, which is not a decimal integer"));
}

}  // namespace
