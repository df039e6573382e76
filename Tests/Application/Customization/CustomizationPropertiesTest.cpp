#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Customization/Color.h"
#include "Application/Customization/CustomConfigurationModules.h"
#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"
#include "Application/Customization/MeetingJoinEdition.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Platform/Localization/StringTable.h"
#include "Platform/Process/MainBundle.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using flapplication::Color;
using flapplication::FLBriskelCustomizationPropertiesImpl;
using flapplication::FLCustomizationPropertiesImpl;
using flapplication::Image;
using flcustomizable::CustomConfigurationVerifier;

constexpr wchar_t kId[] = L"AB12";

class CustomizationPropertiesTest : public fltest::CoreRuntime {
protected:
    // One signing key for the suite: making RSA keys is slow.
    static void SetUpTestSuite() {
        flencrypt::RandomSource random;
        s_key = std::make_shared<flencrypt::CryptoKeyRSA>(false, random, 2048);
    }
    static void TearDownTestSuite() { s_key.reset(); }

    void SetUp() override {
        CoreRuntime::SetUp();
        flcustomizable::CustomConfigurationRevocation::ResetForTests();
        flencrypt::KeyMaterial::SetEntriesForTests(
            {{CustomConfigurationVerifier::SigningKeyEntryName,
              flstd::WideToUtf8(flstd::Base64Encode(s_key->ExportPublicKey()))},
             {"LegacyStoredData.Key", "000102030405060708090a0b0c0d0e0f"},
             {"LegacyStoredData.KeySuffix", "a0a1a2a3a4a5a6a7a8a9aaab"},
             {"LegacyStoredData.IV", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"}});
        // The installation folder holds nothing.
        flplatform::MainBundle::SetBundlePathForTests(Home() + "/bundle");
        flplatform::StringTable::SetEntryForTests("IDS_FERROLINK_BRISKEL", "Meeting Title");
        flplatform::StringTable::SetEntryForTests("IDS_BK_EXPLANATION", "Join a meeting");
        flversion::ResetEditionIdForTests();
    }
    void TearDown() override {
        FLCustomizationPropertiesImpl::SetBrandingForTests(std::nullopt);
        flversion::ResetEditionIdForTests();
        flcustomizable::CustomConfigurationRevocation::ResetForTests();
        flencrypt::KeyMaterial::ResetForTests();
        CoreRuntime::TearDown();
    }

    static Json::Value Config(const std::string& module = "Briskel") {
        Json::Value root(Json::objectValue);
        root["id"] = "AB12";
        root["module"] = module;
        root["revision"] = 1;
        return root;
    }

    // The protected form of a text: UTF-16LE, encrypted under selector 0 with zero fill, base64.
    static std::string Protect(const std::wstring& text) {
        const flstd::ByteArrayWrapper utf16 = flhelper::SerializeWideStringUtf16(text, false);
        const flstd::ByteArrayWrapper cipher = flhelper::EncryptByteArrayWithoutPadding(
            utf16.GetData(), static_cast<uint32_t>(utf16.GetLength()), 0);
        return flstd::WideToUtf8(flstd::Base64Encode(cipher));
    }

    // Writes the configuration, signed, with the given optional files, as the ID's per-user folder
    // (replacing what was there).
    static fs::path Install(Json::Value root, const std::map<std::string, std::string>& files = {}) {
        const fs::path folder = flcustomizable::CustomConfigurationFolderForId(kId);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, bytes] : files) {
            std::ofstream(folder / name, std::ios::binary) << bytes;
            root["files"][name] = CustomConfigurationVerifier::Sha256Hex(bytes);
        }
        const std::string json = JsonHelper::WriteToString(root);
        std::ofstream(folder / "CustomConfiguration.json", std::ios::binary) << json;
        flencrypt::SignatureRSA_SHA2_512 signer(s_key);
        flencrypt::RandomSource random;
        const flstd::ByteArrayWrapper signature = signer.Sign(
            flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(json.data()), json.size()), random);
        std::ofstream(folder / "CustomConfiguration.json.sig", std::ios::binary)
            << flstd::WideToUtf8(flstd::Base64Encode(signature));
        return folder;
    }

    static std::shared_ptr<FLBriskelCustomizationPropertiesImpl> Load() {
        return FLBriskelCustomizationPropertiesImpl::initWithCustomConfigurationId(std::wstring(kId));
    }

    static std::shared_ptr<flencrypt::CryptoKeyRSA> s_key;
};

std::shared_ptr<flencrypt::CryptoKeyRSA> CustomizationPropertiesTest::s_key;

TEST_F(CustomizationPropertiesTest, ModuleListIsTheMeetingJoinModule) {
    EXPECT_EQ(DefaultCustomConfigurationModules(), std::vector<std::wstring>{L"Briskel"});
    flapplication::SetMeetingJoinEdition(false);
    EXPECT_EQ(GetCustomConfigurationModules(), std::vector<std::wstring>{L"Briskel"});
}

TEST_F(CustomizationPropertiesTest, WithoutConfigurationTheFallbacksHold) {
    // No ID at all, an ID without a folder, and a folder for another module.
    Install(Config("Other"));
    for (const std::optional<std::wstring>& id :
         {std::optional<std::wstring>(), std::optional<std::wstring>(L"CD34"),
          std::optional<std::wstring>(kId)}) {
        SCOPED_TRACE(id ? flstd::WideToUtf8(*id) : "none");
        const auto properties = FLBriskelCustomizationPropertiesImpl::initWithCustomConfigurationId(id);
        EXPECT_FALSE(properties->hasCustomProperties());
        EXPECT_FALSE(properties->customConfiguration());
        EXPECT_EQ(properties->customizationId(), id);
        EXPECT_EQ(properties->titleText(), L"Meeting Title");
        EXPECT_EQ(properties->descriptionText(), L"Join a meeting");
        EXPECT_TRUE(properties->standardLogo());
        EXPECT_FALSE(properties->customLogoImage());
        EXPECT_EQ(properties->logoImage(), properties->standardLogoImage());
        EXPECT_EQ(properties->meetingId(), std::nullopt);
        EXPECT_EQ(properties->meetingPassword(), std::nullopt);
        EXPECT_EQ(properties->textColor(), Color::LabelColor());
        EXPECT_EQ(properties->backgroundColor(), Color::WindowBackgroundColor());
        flapplication::SetMeetingJoinEdition(properties->hasCustomProperties());
        EXPECT_EQ(flversion::GetEditionId(), 10u);
    }
}

TEST_F(CustomizationPropertiesTest, BrandedBuildAddsTheGuiName) {
    FLCustomizationPropertiesImpl::SetBrandingForTests(L"GUI name");
    EXPECT_EQ(Load()->titleText(), L"Meeting Title (GUI name)");
    flplatform::StringTable::SetEntryForTests("IDS_FERROLINK_BRISKEL", "");
    EXPECT_EQ(Load()->titleText(), L"GUI name");
}

TEST_F(CustomizationPropertiesTest, ConfigurationValuesReplaceTheFallbacks) {
    Json::Value root = Config();
    root["appearance"]["title"] = "Branded";
    root["appearance"]["explanation"] = "Explained";
    root["appearance"]["textcolor"] = "0000FF";
    root["appearance"]["backgroundcolor"] = "00FF00";
    root["meeting"]["meetingid"] = "m123-456-789";
    root["meeting"]["meetingpassword"] = Protect(L"preset secret");
    Install(root);

    fltest::LogCapture log;
    const auto properties = Load();
    ASSERT_TRUE(properties->hasCustomProperties());
    ASSERT_TRUE(properties->customConfiguration());
    EXPECT_EQ(properties->titleText(), L"Branded");
    EXPECT_EQ(properties->descriptionText(), L"Explained");
    EXPECT_EQ(properties->textColor(), Color(255, 0, 0));
    EXPECT_EQ(properties->backgroundColor(), Color(0, 255, 0));
    EXPECT_EQ(properties->meetingId(), L"m123-456-789");
    EXPECT_EQ(properties->meetingPassword(), L"preset secret");
    EXPECT_FALSE(log.Contains(L"preset secret")) << "the preset password is never logged";
    flapplication::SetMeetingJoinEdition(properties->hasCustomProperties());
    EXPECT_EQ(flversion::GetEditionId(), 11u);
}

TEST_F(CustomizationPropertiesTest, EmptyOrInvalidValuesKeepWhatWasThere) {
    Json::Value first = Config();
    first["meeting"]["meetingpassword"] = Protect(L"first");
    first["meeting"]["meetingid"] = "m123-456-789";
    Install(first);
    const auto properties = Load();
    ASSERT_EQ(properties->meetingPassword(), L"first");

    // An empty title and explanation keep the defaults, a text that is no meeting ID gives none, an empty
    // password leaves the earlier one, a colour that is no BGR text falls back.
    Json::Value second = Config();
    second["appearance"]["title"] = "";
    second["appearance"]["explanation"] = "";
    second["appearance"]["textcolor"] = "red";
    second["meeting"]["meetingid"] = "abc";
    second["meeting"]["meetingpassword"] = "";
    Install(second);
    properties->update();
    EXPECT_TRUE(properties->hasCustomProperties());
    EXPECT_EQ(properties->titleText(), L"Meeting Title");
    EXPECT_EQ(properties->descriptionText(), L"Join a meeting");
    EXPECT_EQ(properties->meetingId(), std::nullopt);
    EXPECT_EQ(properties->meetingPassword(), L"first");
    EXPECT_EQ(properties->textColor(), Color::LabelColor());
}

TEST_F(CustomizationPropertiesTest, LogoWithItsHighResolutionSibling) {
    const fs::path folder = Install(Config(), {{"logo.png", "small"}, {"logo@2x.png", "large"}});
    auto properties = Load();
    ASSERT_TRUE(properties->customLogoImage());
    EXPECT_EQ(
        properties->customLogoImage()->Representations(),
        (std::vector<std::wstring>{(folder / "logo.png").wstring(), (folder / "logo@2x.png").wstring()}));
    EXPECT_FALSE(properties->standardLogo());
    EXPECT_EQ(properties->logoImage(), properties->customLogoImage());

    Install(Config(), {{"logo.png", "small"}});
    properties = Load();
    ASSERT_TRUE(properties->customLogoImage());
    EXPECT_EQ(properties->customLogoImage()->Representations().size(), 1u);
}

TEST_F(CustomizationPropertiesTest, DerivedPropertiesAreToldOfTheirDependencies) {
    EXPECT_EQ(FLCustomizationPropertiesImpl::keyPathsForValuesAffecting("logoImage"),
              (std::vector<std::string_view>{"customLogoImage", "standardLogoImage"}));
    EXPECT_EQ(FLCustomizationPropertiesImpl::keyPathsForValuesAffecting("standardLogo"),
              (std::vector<std::string_view>{"customLogoImage"}));
    EXPECT_TRUE(FLCustomizationPropertiesImpl::keyPathsForValuesAffecting("titleText").empty());

    const auto properties = Load();
    std::vector<std::optional<Image>> logos;
    std::vector<bool> standard;
    const auto logoConnection = properties->logoImageProperty().Connect(
        [&](const std::optional<Image>&, const std::optional<Image>& value) { logos.push_back(value); },
        false);
    const auto standardConnection = properties->standardLogoProperty().Connect(
        [&](bool, bool value) { standard.push_back(value); }, false);

    properties->setCustomLogoImage(Image(L"/custom.png"));
    EXPECT_EQ(logos, (std::vector<std::optional<Image>>{Image(L"/custom.png")}));
    EXPECT_EQ(standard, std::vector<bool>{false});

    properties->setStandardLogoImage(Image(L"/standard.png"));
    EXPECT_EQ(logos.size(), 2u) << "logoImage is told";
    EXPECT_EQ(logos.back(), Image(L"/custom.png")) << "the custom logo still wins";
    EXPECT_EQ(standard.size(), 1u) << "standardLogo is not told";

    properties->setCustomLogoImage(std::nullopt);
    EXPECT_EQ(logos.back(), Image(L"/standard.png"));
    EXPECT_EQ(standard, (std::vector<bool>{false, true}));
}

}  // namespace
