#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "Application/AccountPictures/AccountPictureDownload.h"
#include "Application/Customization/BitmapBytes.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Screen/Screens.h"
#include "RecordingAccountPictureCache.h"
#include "Support/CoreRuntime.h"

namespace flapplication {
namespace {

using flplatform::MainLoop;
using flplatform::NotificationCenter;
using flplatform::Screen;
using flplatform::Screens;
using Picture = flguibackend::AccountPictureCache::AccountPicture;

std::shared_ptr<Picture> MakePicture(uint32_t size, std::vector<uint8_t> bytes, std::string path = {}) {
    auto picture = std::make_shared<Picture>();
    picture->size = size;
    picture->bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    picture->filePath = std::move(path);
    return picture;
}

class AccountPictureDownloadTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        cache = std::make_shared<fltest::RecordingAccountPictureCache>(log);
        for (const uint32_t size : {16u, 32u, 64u, 128u, 256u}) {
            cache->pictures[size] = MakePicture(size, fltest::PngBytes(size, size));
        }
        cache->pictures[0] = MakePicture(0, fltest::PngBytes(90, 60));
        downloaded = NotificationCenter::Default().AddObserver(
            AccountPictureDownload::kAccountPictureDownloadedNotification, [this](const std::any& object) {
                heard.push_back("downloaded:" + std::to_string(std::any_cast<uint32_t>(object)));
            });
        refresh = NotificationCenter::Default().AddObserver(
            AccountPictureDownload::kAccountPicturesShouldRefreshNotification,
            [this](const std::any&) { heard.push_back("refresh"); });
    }

    void TearDown() override {
        downloaded.Reset();
        refresh.Reset();
        CoreRuntime::TearDown();
    }

    // A download over the cache at the scale of the one screen set.
    std::shared_ptr<AccountPictureDownload> DownloadAtScale(double scale) {
        Screens::SetForTests({Screen{scale}});
        MainLoop::Main().RunPending();
        return AccountPictureDownload::InitWithCache(
            flstd::nn<std::shared_ptr<AccountPictureDownload::Cache>>(cache));
    }

    fltest::CallLog log;
    std::shared_ptr<fltest::RecordingAccountPictureCache> cache;
    NotificationCenter::Observation downloaded;
    NotificationCenter::Observation refresh;
    std::vector<std::string> heard;
};

struct SizeCase {
    std::string name;
    double scale;
    uint32_t requested;
    uint32_t fetched;
    double shownWidth;
    double shownHeight;
};

class AccountPictureSizeCases : public AccountPictureDownloadTest,
                                public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AccountPictureSizeCases, FetchesAndShowsAtTheScale) {
    const auto& c = GetParam();
    const auto download = DownloadAtScale(c.scale);
    const auto image = download->AccountPictureWithAccountId(7, "https://pictures.example", c.requested);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"GetPicture:7:https://pictures.example:" +
                                                       std::to_string(c.fetched) + ":0"}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), c.shownWidth);
    EXPECT_EQ(image->Height(), c.shownHeight);
}

INSTANTIATE_TEST_SUITE_P(
    All, AccountPictureSizeCases,
    ::testing::Values(SizeCase{"Scale1Size64Unchanged", 1.0, 64, 64, 64, 64},
                      SizeCase{"Scale2Size64FetchesNextAndShowsAt256", 2.0, 64, 128, 256, 256},
                      SizeCase{"Scale2Size256StaysAndShowsAt512", 2.0, 256, 256, 512, 512},
                      // Size 0 is fetched and, with no next size, not resized: the bitmap's own 90 x 60.
                      SizeCase{"Scale2Size48FetchesZeroNoResize", 2.0, 48, 0, 90, 60}),
    [](const auto& info) { return info.param.name; });

TEST(AccountPictureSizeTable, FetchedAndNextSizes) {
    const std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> table{
        {16, 16, 32}, {32, 32, 64}, {64, 64, 128}, {128, 128, 256}, {256, 256, 256},
        {0, 0, 0},    {48, 0, 0},   {512, 0, 0},   {17, 0, 0}};
    for (const auto& [requested, fetched, next] : table) {
        EXPECT_EQ(AccountPictureDownload::AccountPictureSizeForSize(requested), fetched) << requested;
        EXPECT_EQ(AccountPictureDownload::NextSizeForSize(requested), next) << requested;
    }
}

TEST_F(AccountPictureDownloadTest, ScaleOneLeavesTheOutValueUntouched) {
    const auto download = DownloadAtScale(1.0);
    double out = -1;
    EXPECT_EQ(download->DetermineAccountPictureSizeForSize(128, &out), 128u);
    EXPECT_EQ(out, -1);
    const auto atTwo = DownloadAtScale(2.0);
    EXPECT_EQ(atTwo->DetermineAccountPictureSizeForSize(128, nullptr), 256u);
}

TEST_F(AccountPictureDownloadTest, ImagesOfPictures) {
    // A picture of size 0 is shown at its bitmap's own size.
    const auto own =
        AccountPictureDownload::ImageForAccountPicture(MakePicture(0, fltest::JpegBytes(33, 21)));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width(), 33);
    EXPECT_EQ(own->Height(), 21);
    const auto sized =
        AccountPictureDownload::ImageForAccountPicture(MakePicture(64, fltest::PngBytes(10, 10)));
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->Width(), 64);
    EXPECT_FALSE(AccountPictureDownload::ImageForAccountPicture(nullptr));
    EXPECT_FALSE(AccountPictureDownload::ImageForAccountPicture(MakePicture(64, {})));
    auto noBytes = MakePicture(64, {});
    noBytes->bytes.reset();
    EXPECT_FALSE(AccountPictureDownload::ImageForAccountPicture(noBytes));
    EXPECT_FALSE(AccountPictureDownload::ImageForAccountPicture(MakePicture(64, {1, 2, 3})));
}

TEST_F(AccountPictureDownloadTest, AccountZeroOrAVanishedCacheAsksNothing) {
    const auto download = DownloadAtScale(1.0);
    EXPECT_FALSE(download->AccountPictureWithAccountId(0, "https://a", 64));
    EXPECT_EQ(download->AccountPictureCoreForAccountId(0, "https://a", 64), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    cache.reset();
    EXPECT_FALSE(download->AccountPictureWithAccountId(5, "https://a", 64));
    EXPECT_FALSE(download->AccountPictureFileUrlWithAccountId(5, "https://a", 64));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AccountPictureDownloadTest, MissingBaseAddressIsEmptyAndNoPictureGivesNothing) {
    const auto download = DownloadAtScale(1.0);
    cache->pictures.clear();
    EXPECT_FALSE(download->AccountPictureWithAccountId(9, std::nullopt, 32));
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"GetPicture:9::32:0"}));
}

TEST_F(AccountPictureDownloadTest, FileUrlOfTheCachedFile) {
    const auto download = DownloadAtScale(2.0);
    cache->pictures[128] = MakePicture(128, fltest::PngBytes(128, 128), "/home/a b/pictures/7%.png");
    EXPECT_EQ(download->AccountPictureFileUrlWithAccountId(7, "u", 64),
              std::optional<std::string>("file:///home/a%20b/pictures/7%25.png"));
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"GetPicture:7:u:128:0"}));
    // No cached file: nothing.
    EXPECT_FALSE(download->AccountPictureFileUrlWithAccountId(7, "u", 32));
}

TEST_F(AccountPictureDownloadTest, PictureChangedFromAnotherThreadIsPostedOnTheMainLoop) {
    auto download = DownloadAtScale(1.0);
    std::thread other([this] { cache->Changed(4711); });
    other.join();
    EXPECT_TRUE(heard.empty());
    MainLoop::Main().RunPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"downloaded:4711"}));

    heard.clear();
    download.reset();
    cache->Changed(12);
    MainLoop::Main().RunPending();
    EXPECT_TRUE(heard.empty()) << "nothing once the download object is gone";
}

TEST_F(AccountPictureDownloadTest, AChangeOfTheHighestScalePostsRefreshOnce) {
    const auto download = DownloadAtScale(1.0);
    Screens::SetForTests({Screen{1.0}, Screen{2.0}});
    MainLoop::Main().RunPending();  // the screen change reaches the observer
    MainLoop::Main().RunPending();  // its refresh notification is delivered
    EXPECT_EQ(heard, (std::vector<std::string>{"refresh"}));
    EXPECT_EQ(download->DetermineAccountPictureSizeForSize(64, nullptr), 128u);
}

}  // namespace
}  // namespace flapplication
