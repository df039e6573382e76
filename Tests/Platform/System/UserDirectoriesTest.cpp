#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/System/UserDirectories.h"
#include "Support/CoreRuntime.h"

namespace flplatform {
namespace {

TEST(UserDirectoriesTest, ParsesHomeRelativeAndAbsoluteEntries) {
    const std::string text =
        "# comment XDG_DESKTOP_DIR=\"/wrong\"\n"
        "XDG_DOWNLOAD_DIR=\"$HOME/Herunterladen\"\n"
        "  XDG_DESKTOP_DIR=\"/data/Schreibtisch\"\n"
        "XDG_MUSIC_DIR=\"$HOMEx\"\n"
        "XDG_VIDEOS_DIR=\"relative\"\n";
    EXPECT_EQ(UserDirectories::ParseEntry(text, "XDG_DOWNLOAD_DIR", "/h"), "/h/Herunterladen");
    EXPECT_EQ(UserDirectories::ParseEntry(text, "XDG_DESKTOP_DIR", "/h"), "/data/Schreibtisch");
    EXPECT_EQ(UserDirectories::ParseEntry(text, "XDG_MUSIC_DIR", "/h"), "");
    EXPECT_EQ(UserDirectories::ParseEntry(text, "XDG_VIDEOS_DIR", "/h"), "");
    EXPECT_EQ(UserDirectories::ParseEntry(text, "XDG_PICTURES_DIR", "/h"), "");
}

class UserDirectoriesHomeTest : public fltest::CoreRuntime {};

TEST_F(UserDirectoriesHomeTest, TheFileOfTheHomeWinsOverTheDefaults) {
    EXPECT_EQ(UserDirectories::DesktopDirectory(), Home() + "/Desktop");
    EXPECT_EQ(UserDirectories::DownloadDirectory(), Home() + "/Downloads");
    std::filesystem::create_directories(Home() + "/.config");
    std::ofstream(Home() + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    EXPECT_EQ(UserDirectories::DesktopDirectory(), Home() + "/Bureau");
    EXPECT_EQ(UserDirectories::DownloadDirectory(), Home() + "/Downloads");
}

}  // namespace
}  // namespace flplatform
