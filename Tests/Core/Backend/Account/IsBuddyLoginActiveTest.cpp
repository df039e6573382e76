#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Core/Backend/Account/IsBuddyLoginActive.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Support/CoreRuntime.h"

namespace {

class MemoryUserSettings : public flshared::UserSettings {
public:
    MemoryUserSettings() : flshared::UserSettings(L"UserSettings", {}, nullptr) {}
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

class IsBuddyLoginActiveTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flversion::ResetEditionIdForTests();
        m_settings = std::make_shared<MemoryUserSettings>();
        flshared::SettingsHolder::Set(m_settings);
    }
    void TearDown() override {
        flversion::ResetEditionIdForTests();
        m_settings.reset();
        CoreRuntime::TearDown();
    }
    std::shared_ptr<MemoryUserSettings> m_settings;
};

TEST_F(IsBuddyLoginActiveTest, FollowsTheLoginFlagsOutsideTheNoInstallEditions) {
    struct Case {
        uint32_t edition;
        int32_t flags;
        bool active;
    };
    const Case cases[] = {
        {1, 0x01, true},   {1, 0x04, true},  {1, 0x07, true},  {1, 0x09, false}, {1, 0x21, false},
        {1, 0x00, false},  {1, 0x40, false}, {1, 0x41, true},  {4, 0x02, true},  {10, 0x01, false},
        {11, 0x01, false}, {2, 0x01, false}, {3, 0x01, false}, {5, 0x01, false}, {6, 0x01, false},
    };
    for (const Case& c : cases) {
        flversion::ResetEditionIdForTests();
        flversion::SetEditionId(c.edition);
        m_settings->SetValueByLogic(flaccount::BuddyLoginFlags, flsettings::SettingValue(c.flags));
        EXPECT_EQ(IsBuddyLoginActive(), c.active) << "edition " << c.edition << " flags " << c.flags;
    }
}

TEST_F(IsBuddyLoginActiveTest, IsOffByDefaultAndWithoutSettings) {
    flversion::SetEditionId(1);
    EXPECT_TRUE(m_settings->IsRegistered(flaccount::BuddyLoginFlags));
    EXPECT_EQ(m_settings->GetInt(flaccount::BuddyLoginFlags), 0);
    EXPECT_FALSE(IsBuddyLoginActive());

    m_settings->SetValueByLogic(flaccount::BuddyLoginFlags, flsettings::SettingValue(int32_t{1}));
    flshared::SettingsHolder::Reset();
    EXPECT_FALSE(IsBuddyLoginActive());
}

}  // namespace
