#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Application/ApplicationObjects/FLAccountPictureCacheInitialization.h"
#include "ApplicationObjectsFakes.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"

namespace {

using flapplication::FLAccountPictureCacheInitialization;

class FLAccountPictureCacheInitializationTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flplatform::Paths::SetHomeLookupForTests({});
        CoreRuntime::TearDown();
    }
    static void UseHome(std::optional<std::string> home) {
        flplatform::Paths::SetHomeLookupForTests([home](uid_t) { return home; });
    }

    fltest::CallLog log;
};

TEST_F(FLAccountPictureCacheInitializationTest, TheCacheKeepsTheFolderOfTheFirstCall) {
    auto cache = std::make_shared<fltest::FolderKeepingAccountPictureCache>(log);
    UseHome("/home/first");
    FLAccountPictureCacheInitialization::initializeCachePath(flstd::nn_checked(cache));
    EXPECT_EQ("/home/first/Library/Caches/AccountPictureCache", cache->Folder());

    UseHome("/home/second");
    FLAccountPictureCacheInitialization::initializeCachePath(flstd::nn_checked(cache));
    EXPECT_EQ("/home/first/Library/Caches/AccountPictureCache", cache->Folder());
    EXPECT_TRUE(log.Contains("cache.SetCachePath:/home/second/Library/Caches/AccountPictureCache"));
}

TEST_F(FLAccountPictureCacheInitializationTest, WithoutAHomeTheCacheIsGivenNoRelativeFolder) {
    auto cache = std::make_shared<fltest::FolderKeepingAccountPictureCache>(log);
    UseHome(std::nullopt);
    EXPECT_EQ("", FLAccountPictureCacheInitialization::CachePath());
    FLAccountPictureCacheInitialization::initializeCachePath(flstd::nn_checked(cache));
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
