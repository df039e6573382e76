#include <gtest/gtest.h>

#include <vector>

#include "Application/AccountPictures/AccountPictureCacheConfiguration.h"
#include "Application/MessageLayer/MessageLayerFixture.h"

namespace flapplication {
namespace {

class AccountPictureCacheConfigurationTest : public fltest::MessageLayerFixture {
protected:
    void GoOffline() { SetBool(L"Is_Logged_In", false); }
    void GoOnline() { SetBool(L"Is_Logged_In", true); }
};

TEST_F(AccountPictureCacheConfigurationTest, EmptySettingsGiveNoConfiguration) {
    EXPECT_EQ(AccountPictureCacheConfiguration::Create(nullptr), nullptr);
    EXPECT_TRUE(RequestedIds().empty());
}

TEST_F(AccountPictureCacheConfigurationTest, AsksForMessage41OnEveryComingOnlineUntilDestroyed) {
    auto configuration = AccountPictureCacheConfiguration::Create(settings);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{41})) << "online already: asked at once";

    GoOffline();
    GoOnline();
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{41, 41}));

    configuration.reset();
    GoOffline();
    GoOnline();
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{41, 41}));
}

TEST_F(AccountPictureCacheConfigurationTest, PatternIsTheKeptMessagesTextAsUtf8) {
    GoOffline();
    const auto configuration = AccountPictureCacheConfiguration::Create(settings);
    EXPECT_EQ(configuration->GetAllowedUrlPattern(), "");
    fltest::TestMessage message;
    message.id = 41;
    message.text = L"^https://bilder\\.example/ü.*$";
    Keep(message);
    EXPECT_EQ(configuration->GetAllowedUrlPattern(), "^https://bilder\\.example/\xC3\xBC.*$");
}

}  // namespace
}  // namespace flapplication
