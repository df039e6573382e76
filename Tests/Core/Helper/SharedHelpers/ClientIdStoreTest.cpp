#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Support/CoreRuntime.h"

namespace {

namespace Names = flhelper::SettingsNames;
using flhelper::GetValueForClientId;
using flhelper::SetValueForClientId;

class ClientIdStoreTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flhelper::ResetClientIdStoreForTests();
        // The real settings object, kept in memory only.
        m_settings =
            std::make_shared<flhelper::Settings>(L"ClientIdStoreTest", 0, flhelper::Settings::ConverterList{},
                                                 flsettings::RegistryView::Default, nullptr, false);
        m_settings->SetValueByLogic(Names::Gatewayname, std::wstring(L"gw"));
    }
    void TearDown() override {
        m_settings.reset();
        flhelper::ResetClientIdStoreForTests();
        CoreRuntime::TearDown();
    }

    void UseCustomServer(bool on) { m_settings->SetValueByLogic(Names::Uses_CustomServer, on); }
    std::shared_ptr<flsettings::ISettings> Settings() const { return m_settings; }

private:
    std::shared_ptr<flhelper::Settings> m_settings;
};

TEST_F(ClientIdStoreTest, CustomServerKeepsOneIdPerServerAndTheGatewaysIdIsCurrent) {
    UseCustomServer(true);
    SetValueForClientId(Settings(), 3, L"");
    ASSERT_EQ(3, GetValueForClientId(Settings(), L""));

    // Another server's id is stored for its host but does not become current.
    SetValueForClientId(Settings(), 5, L"other:5938");
    EXPECT_EQ(3, GetValueForClientId(Settings(), L""));
    EXPECT_EQ(5, GetValueForClientId(Settings(), L"other:5938"));
    EXPECT_EQ(5, GetValueForClientId(Settings(), L"other:443"));  // the host counts, not the port
    EXPECT_EQ(0, GetValueForClientId(Settings(), L"unknown:5938"));

    // The gateway's id becomes current.
    SetValueForClientId(Settings(), 7, L"gw:5938");
    EXPECT_EQ(7, GetValueForClientId(Settings(), L""));
    EXPECT_EQ(7, GetValueForClientId(Settings(), L"gw:5938"));
    EXPECT_EQ(5, GetValueForClientId(Settings(), L"other:5938"));
}

TEST_F(ClientIdStoreTest, EmptyAddressGivesTheCurrentIdWhateverTheSetting) {
    for (const bool custom : {true, false}) {
        SCOPED_TRACE(custom);
        UseCustomServer(custom);
        SetValueForClientId(Settings(), 11, L"");
        EXPECT_EQ(11, GetValueForClientId(Settings(), L""));
    }
}

TEST_F(ClientIdStoreTest, WithoutCustomServerEveryAddressGivesTheCurrentId) {
    UseCustomServer(false);
    SetValueForClientId(Settings(), 5, L"other:5938");
    SetValueForClientId(Settings(), 9, L"third:5938");
    for (const std::wstring address : {L"", L"other:5938", L"third:5938", L"gw:5938", L"never:1"}) {
        EXPECT_EQ(9, GetValueForClientId(Settings(), address)) << address.size();
    }

    // The per-host entries were kept: they count once the custom server is switched on.
    UseCustomServer(true);
    EXPECT_EQ(5, GetValueForClientId(Settings(), L"other:5938"));
    EXPECT_EQ(9, GetValueForClientId(Settings(), L"third:5938"));
}

TEST_F(ClientIdStoreTest, WithoutSettingsTheCurrentIdIsUsed) {
    SetValueForClientId(nullptr, 4, L"other:5938");
    EXPECT_EQ(4, GetValueForClientId(nullptr, L"gw:5938"));
    EXPECT_EQ(4, GetValueForClientId(Settings(), L""));
}

TEST_F(ClientIdStoreTest, ConcurrentWritersAndReadersSeeWholeIds) {
    UseCustomServer(true);
    std::vector<std::thread> threads;
    for (int32_t t = 1; t <= 4; ++t) {
        threads.emplace_back([this, t] {
            const std::wstring address = (t % 2 == 0 ? L"gw:" : L"host") + std::to_wstring(t) + L":1";
            for (int i = 0; i < 200; ++i) {
                SetValueForClientId(Settings(), t * 1000 + i, t % 2 == 0 ? L"gw:1" : address);
                const int32_t current = GetValueForClientId(Settings(), L"");
                EXPECT_TRUE(current == 0 || (current >= 2000 && current % 2000 < 200)) << current;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const int32_t current = GetValueForClientId(Settings(), L"");
    EXPECT_TRUE(current == 2199 || current == 4199) << current;
    EXPECT_EQ(1199, GetValueForClientId(Settings(), L"host1:1"));
    EXPECT_EQ(3199, GetValueForClientId(Settings(), L"host3:1"));
}

}  // namespace
