#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevocationStorage.h"
#include "Core/Settings/MachineSettings/MachineSettingsFixture.h"
#include "Core/Settings/MachineSettings/MachineSettingsKeys.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace {

using flcustomizable::CustomConfigurationRevocation;
using flcustomizable::CustomConfigurationRevocationStorage;

class CustomConfigurationRevocationStorageTest : public fltest::MachineSettingsFixture {
protected:
    void SetUp() override {
        MachineSettingsFixture::SetUp();
        CustomConfigurationRevocation::ResetForTests();
    }
    void TearDown() override {
        CustomConfigurationRevocation::ResetForTests();
        MachineSettingsFixture::TearDown();
    }
};

TEST_F(CustomConfigurationRevocationStorageTest, TheMachineSettingIsLocalTextEmptyByDefault) {
    const auto settings = NewSettings();
    const std::wstring name = flnetwork::MachineSettingsKeys::CustomConfigurationRevocations;
    EXPECT_EQ(name, CustomConfigurationRevocationStorage::SettingName);
    ASSERT_TRUE(settings->IsRegistered(name));
    EXPECT_EQ(L"", settings->GetString(name));
    const flsettings::PropertyFlags flags = settings->GetPropertyAttribute(name);
    EXPECT_FALSE(flsettings::IsRemoteable(flags));
    EXPECT_NE(0u, flags & flsettings::PropertyFlag::KindString);
}

TEST_F(CustomConfigurationRevocationStorageTest, RevocationsLiveInTheMachineSettingAndOutliveIt) {
    auto settings = NewSettings();
    const std::wstring name = CustomConfigurationRevocationStorage::SettingName;
    CustomConfigurationRevocationStorage::Connect(settings);

    CustomConfigurationRevocation::Revoke("AB12", 3);
    EXPECT_EQ(L"AB12:3", settings->GetString(name));

    // A revocation stored by another run of the program is seen.
    settings->SetValueByLogic(name, flsettings::SettingValue(std::wstring(L"AB12:3;CD34:7")));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("CD34", 7));
    EXPECT_FALSE(CustomConfigurationRevocation::IsRevoked("CD34", 8));

    // Once the settings object is gone the last list stays in force.
    settings.reset();
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("CD34", 7));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("AB12", 2));
}

}  // namespace
