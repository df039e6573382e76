#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Application/ApplicationObjects/Feedback.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Platform/Localization/StringTable.h"
#include "Support/CoreRuntime.h"

namespace {

using flgui::Feedback;

class FeedbackTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flversion::SetEditionId(10);
        flplatform::StringTable::SetEntryForTests("IDS_LNG", "de");
        settings = std::make_shared<flhelper::Settings>(L"FeedbackTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        settings->RegisterProperty(L"FeedbackTestWebsite", flsettings::SettingValue(false),
                                   flsettings::PropertyFlag::KindBool);
        flshared::SettingsHolder::Set(settings);
    }
    void TearDown() override {
        flshared::SettingsHolder::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<flhelper::Settings> settings;
};

TEST_F(FeedbackTest, TypeNames) {
    const struct {
        int32_t type;
        const wchar_t* name;
    } cases[] = {
        {2, L"RemoteControlToolbar_Desktop"},
        {3, L"RemoteControlToolbar_Mobile"},
        {4, L"Menu"},
        {5, L"Navigation"},
        {6, L"Menubar"},
        {7, L"MorvaSteps"},
        {8, L"TouchBar"},
        {9, L"InMeeting"},
        {10, L"SessionScripting"},
        {0, L"MainWindow"},
        {1, L"MainWindow"},
        {11, L"MainWindow"},
        {-1, L"MainWindow"},
        {INT32_MIN, L"MainWindow"},
        {INT32_MAX, L"MainWindow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.name, Feedback::GetFeedbackTypeName(c.type));
    }
    EXPECT_EQ(L"/feedback", Feedback::GetFeedbackPath());
}

TEST_F(FeedbackTest, AddressesByEditionAndTestSwitch) {
    EXPECT_EQ(L"https://feedback.example.com?lng=de&source=flClient&type=RemoteControlToolbar_Desktop",
              Feedback::GetFeedbackUrl(2));
    EXPECT_EQ(L"https://feedback.example.com?lng=de&source=flClient&type=MainWindow",
              Feedback::GetFeedbackUrl(-1));

    flversion::SetEditionId(28);
    EXPECT_EQ(L"https://feedback.example.com?lng=de&source=GathraDesktop&type=SessionScripting",
              Feedback::GetFeedbackUrl(10));

    flversion::SetEditionId(10);
    settings->SetValueByLogic(L"FeedbackTestWebsite", flsettings::SettingValue(true));
    EXPECT_EQ(L"https://feedback-test.example.com?lng=de&source=flClient&type=MainWindow",
              Feedback::GetFeedbackUrl(1));

    // Without process-wide settings the production service is used.
    flshared::SettingsHolder::ResetForTests();
    EXPECT_EQ(L"https://feedback.example.com?lng=de&source=flClient&type=MainWindow",
              Feedback::GetFeedbackUrl(11));
}

}  // namespace
