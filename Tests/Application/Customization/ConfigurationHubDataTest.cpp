#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Application/Customization/ConfigurationHubData.h"
#include "Core/InterProcess/Shared/GuiLanguage.h"
#include "Core/Management/ClientBase/FeatureFlags.h"
#include "Core/Management/ClientBase/UserLocale.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flapplication::ConfigurationHubData;
using flconfiguration::DecisionDataValue;
using Values = std::map<uint32_t, DecisionDataValue>;

// Records every call of SetDecisionDataValue.
class RecordingHub : public flconfiguration::IConfigurationHub {
public:
    void SetDecisionDataValue(const Values& values) override { calls.push_back(values); }
    void ClearDecisionDataValue(const std::vector<uint32_t>&) override {}
    bool RegisterFeature(uint32_t, const std::shared_ptr<flconfiguration::ConfigurationAdapter>&) override {
        return false;
    }
    void UnregisterFeature(uint32_t, const flconfiguration::ConfigurationAdapter*) override {}

    std::vector<Values> calls;
};

class ConfigurationHubDataTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        settings = std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flclientbase::ClientSettings::ConverterList{},
            flsettings::RegistryView::Default, nullptr, false);
        flshared::SettingsHolder::Set(settings);
    }
    void TearDown() override {
        flshared::SettingsHolder::ResetForTests();
        settings.reset();
        CoreRuntime::TearDown();
    }

    void Write(const wchar_t* name, const flsettings::SettingValue& value) {
        settings->SetValueByLogic(name, value);
    }

    Values Languages() const {
        return {
            {ConfigurationHubData::ClientLanguage,
             DecisionDataValue::FromWideString(flshared::GetGuiLanguage())},
            {ConfigurationHubData::UserLanguage, DecisionDataValue::FromWideString(GetUserLanguageCode())}};
    }

    std::shared_ptr<flclientbase::ClientSettings> settings;
    std::shared_ptr<RecordingHub> hub = std::make_shared<RecordingHub>();
};

TEST_F(ConfigurationHubDataTest, InitialDataIsOneCallWithThePartnerIdOnlyWhenSet) {
    ASSERT_FALSE(flshared::GetGuiLanguage().empty());
    for (const int32_t id : {5, 0}) {
        SCOPED_TRACE(id);
        hub->calls.clear();
        Write(L"ClientIDOfTSUser", flsettings::SettingValue(id));
        ConfigurationHubData data(settings, hub);
        data.SetInitialData();
        Values expected = Languages();
        if (id != 0) expected.emplace(ConfigurationHubData::SessionCorvaneID, DecisionDataValue::FromInt(id));
        EXPECT_EQ(hub->calls, std::vector<Values>{expected});
    }
}

TEST_F(ConfigurationHubDataTest, ChangesSendWhatTheyConcern) {
    ConfigurationHubData data(settings, hub);
    data.SetInitialData();
    data.RegisterForChanges();
    hub->calls.clear();

    // A partner ID of 0 sends nothing; another one sends it.
    Write(L"ClientIDOfTSUser", flsettings::SettingValue(int32_t{0}));
    EXPECT_TRUE(hub->calls.empty());
    Write(L"ClientIDOfTSUser", flsettings::SettingValue(int32_t{7}));
    EXPECT_EQ(
        hub->calls,
        (std::vector<Values>{{{ConfigurationHubData::SessionCorvaneID, DecisionDataValue::FromInt(7)}}}));

    // Each of the three feature settings sends the supported features computed afresh.
    for (const wchar_t* name : {L"IsManagedDevice", L"ChatToThisMachine", L"HideOnlineStateOfFL"}) {
        hub->calls.clear();
        Write(name, flsettings::SettingValue(true));
        const auto features = static_cast<int32_t>(flclientbase::ComputeSupportedFeatureFlags(*settings));
        EXPECT_EQ(hub->calls, (std::vector<Values>{{{ConfigurationHubData::SupportedFeatures1,
                                                     DecisionDataValue::FromInt(features)}}}));
    }

    // Registering again replaces the subscriptions: one call per change, not two.
    data.RegisterForChanges();
    hub->calls.clear();
    Write(L"ChatToThisMachine", flsettings::SettingValue(false));
    EXPECT_EQ(hub->calls.size(), 1u);
}

TEST_F(ConfigurationHubDataTest, NothingAfterDestructionOrWithoutHub) {
    {
        ConfigurationHubData data(settings, hub);
        data.RegisterForChanges();
    }
    Write(L"ChatToThisMachine", flsettings::SettingValue(true));
    Write(L"ClientIDOfTSUser", flsettings::SettingValue(int32_t{3}));
    EXPECT_TRUE(hub->calls.empty());

    fltest::LogCapture log;
    ConfigurationHubData withoutHub(settings, nullptr);
    EXPECT_TRUE(log.Contains(
        300, L"ConfigurationHubData::ConfigurationHubData: configHub or userSettings not available"));
    withoutHub.SetInitialData();
    withoutHub.RegisterForChanges();
    Write(L"IsManagedDevice", flsettings::SettingValue(true));
}

}  // namespace
