#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Features/SupportedFeatures.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Management/ClientBase/FeatureFlags.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientbase::ClientSettings;
using flclientbase::ComputeEditionFeatureFlags;
using flclientbase::ComputeSupportedFeatureFlags;

class FeatureFlagsTest : public fltest::CoreRuntime {
protected:
    static std::unique_ptr<ClientSettings> NewSettings() {
        return std::make_unique<ClientSettings>(L"TestClientSettings", 0, ClientSettings::ConverterList{},
                                                flsettings::RegistryView::Default, nullptr, false);
    }
    static void SetBool(ClientSettings& settings, const wchar_t* name, bool value) {
        settings.SetValueByLogic(name, flsettings::SettingValue(value));
    }
};

TEST_F(FeatureFlagsTest, EditionFlagsClearTheBitsOfRulesThatDoNotHold) {
    struct Case {
        uint32_t edition;
        bool allow;
        uint32_t cleared;
    };
    const std::vector<Case> cases = {
        {10, true, 0x2 | 0x10000 | 0x80 | 0x4000},
        // Rules 23 and 26 hold in edition 1, rule 24 does not.
        {1, true, 0x4000},
        {1, false, 0x2 | 0x10000 | 0x80 | 0x4000},
        {10, false, 0x2 | 0x10000 | 0x80 | 0x4000},
    };
    for (const auto& c : cases) {
        flversion::SetEditionId(c.edition);
        EXPECT_EQ(ComputeEditionFeatureFlags(c.allow), flhelper::GetSupportedFeatures2() & ~c.cleared)
            << c.edition << " " << c.allow;
    }
}

TEST_F(FeatureFlagsTest, SupportedFlagsFollowTheClientSettings) {
    for (const uint32_t edition : {1u, 10u}) {
        flversion::SetEditionId(edition);
        const uint32_t start = flhelper::GetSupportedFeatures1();
        auto settings = NewSettings();

        // Unset booleans read false: the chat bit goes, nothing is added.
        EXPECT_EQ(ComputeSupportedFeatureFlags(*settings), start & ~0x40u) << edition;

        SetBool(*settings, L"ChatToThisMachine", true);
        EXPECT_EQ(ComputeSupportedFeatureFlags(*settings), start) << edition;

        SetBool(*settings, L"HideOnlineStateOfFL", true);
        EXPECT_EQ(ComputeSupportedFeatureFlags(*settings), start | 0x100000u) << edition;

        SetBool(*settings, L"IsManagedDevice", true);
        const uint32_t managed = (start & 0x2000000u) != 0 ? 0x8000000u : 0u;
        EXPECT_EQ(ComputeSupportedFeatureFlags(*settings), start | 0x100000u | managed) << edition;
    }
}

}  // namespace
