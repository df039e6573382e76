#include <gtest/gtest.h>
#include <json/value.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Application/ApplicationObjects/FLCustomConfigurationInitialization.h"
#include "Application/CustomConfiguration/CustomConfigurationUpdaterGUI.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Settings/CustomConfigurationUpdater/UpdaterTestKit.h"
#include "Platform/AppKit/FLAppearanceImpl.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/System/ProxyEnvironment.h"

namespace {

using flapplication::FLCustomConfigurationInitialization;
using flcustomizable::ICustomConfigurationDownloader;
using flgui::CustomConfigurationUpdaterGUI;
using Result = ICustomConfigurationDownloader::Result;

// Records every address fetched. Revision questions get `revisionAnswer` (refused when empty), every other
// fetch is refused, which ends the run.
class RecordingDownloader : public ICustomConfigurationDownloader {
public:
    explicit RecordingDownloader(std::string revisionAnswer) : m_revisionAnswer(std::move(revisionAnswer)) {}

    void Fetch(const std::string& url, const flclientbase::ProxyInfo&, Completion completion) override {
        bool revision = false;
        {
            std::lock_guard lock(m_mutex);
            revision = m_urls.empty();
            m_urls.push_back(url);
        }
        if (revision && !m_revisionAnswer.empty()) {
            completion(Result{Result::Outcome::Ok, m_revisionAnswer, ""});
        } else {
            completion(Result{Result::Outcome::Failed, {}, "refused"});
        }
    }
    void CancelAll() override {}
    std::vector<std::string> Urls() {
        std::lock_guard lock(m_mutex);
        return m_urls;
    }

private:
    const std::string m_revisionAnswer;
    std::mutex m_mutex;
    std::vector<std::string> m_urls;
};

class FLCustomConfigurationInitializationTest : public fltest::UpdaterTestKit {
protected:
    void SetUp() override {
        UpdaterTestKit::SetUp();
        flplatform::ProxyEnvironment::SetVariablesForTests(std::map<std::string, std::string>{});
    }
    void TearDown() override {
        CustomConfigurationUpdaterGUI::ResetForTests();
        UpdaterTestKit::TearDown();
    }

    void UseDownloader(std::shared_ptr<RecordingDownloader> downloader) {
        CustomConfigurationUpdaterGUI::SetFactoryForTests([downloader](const std::wstring& id) {
            return std::make_shared<CustomConfigurationUpdaterGUI>(id, boost::posix_time::pos_infin,
                                                                   downloader);
        });
    }
    static void Store(const char* key, const std::string& value) {
        flplatform::Preferences::SetValue(
            key, Json::Value(value), flhelper::SettingsDomainDefinitions::settingsPListMachineName(),
            flplatform::PreferencesUser::CurrentUser, flplatform::PreferencesHost::AnyHost);
    }
};

TEST_F(FLCustomConfigurationInitializationTest, TheStoredAddressesReachTheUpdater) {
    Store("CustomConfigurationUrl", "https://cc.example.org/package");
    Store("CustomConfigurationRevisionUrl", "https://cc.example.org/revision");
    // A newer revision is announced, so the run goes on to the package address.
    auto downloader = std::make_shared<RecordingDownloader>(SignAnswer(Answer(4, false, "AB12")));
    UseDownloader(downloader);

    const auto appearance = flplatform::FLAppearanceImpl::init();
    const auto init = FLCustomConfigurationInitialization::initWithAppearance(appearance);
    EXPECT_EQ(appearance, init->flappearance());
    EXPECT_FALSE(init->isConfigurationChanged());
    init->setupWithCustomConfigurationId("AB12");

    const auto urls = downloader->Urls();
    ASSERT_EQ(2u, urls.size());
    EXPECT_EQ(0u, urls[0].rfind("https://cc.example.org/revision", 0)) << urls[0];
    EXPECT_EQ(0u, urls[1].rfind("https://cc.example.org/package", 0)) << urls[1];
    ASSERT_TRUE(CustomConfigurationUpdaterGUI::GetInstance());
    EXPECT_EQ(CustomConfigurationUpdaterGUI::GetInstance()->IsConfigurationChanged(),
              init->isConfigurationChanged());

    init->shutdown();
    EXPECT_FALSE(CustomConfigurationUpdaterGUI::GetInstance());
    EXPECT_FALSE(init->isConfigurationChanged());
}

TEST_F(FLCustomConfigurationInitializationTest, WithoutStoredAddressesTheUpdaterAsksNothing) {
    auto downloader = std::make_shared<RecordingDownloader>("");
    UseDownloader(downloader);
    const auto init =
        FLCustomConfigurationInitialization::initWithAppearance(flplatform::FLAppearanceImpl::init());
    init->setupWithCustomConfigurationId("AB12");
    EXPECT_TRUE(downloader->Urls().empty());
    ASSERT_TRUE(CustomConfigurationUpdaterGUI::GetInstance());
    EXPECT_FALSE(init->isConfigurationChanged());
    init->shutdown();
    EXPECT_FALSE(CustomConfigurationUpdaterGUI::GetInstance());
}

}  // namespace
