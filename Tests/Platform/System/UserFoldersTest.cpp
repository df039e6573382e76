#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Platform/System/UserFolders.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::UserFolders;

class UserFoldersTest : public fltest::CoreRuntime {
protected:
    void WriteUserDirs(const std::string& text) {
        std::filesystem::create_directories(Home() + "/.config");
        std::ofstream(Home() + "/.config/user-dirs.dirs") << text;
    }
};

TEST_F(UserFoldersTest, ParserTakesTheQuotedValueOfTheKey) {
    struct Case {
        const char* text;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/u/Schreibtisch"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/x\"\n  XDG_DESKTOP_DIR=\"/data/desk\"", "/data/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME\"", "/home/u"},
        {"XDG_DESKTOP_DIR=\"$HOME/a \\\"b\\\"\"", "/home/u/a \"b\""},
        {"XDG_DESKTOP_DIR=\"$HOME/first\"\nXDG_DESKTOP_DIR=\"$HOME/last\"", "/home/u/last"},
        {"XDG_DESKTOP_DIR=\"relative/path\"", std::nullopt},
        {"XDG_DESKTOP_DIR=\"$HOMEX/y\"", std::nullopt},
        {"XDG_DESKTOP_DIR=\"$HOME/unclosed", std::nullopt},
        {"XDG_DESKTOP_DIRS=\"$HOME/other\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserFolders::ParseUserDirs(c.text, "XDG_DESKTOP_DIR", "/home/u"), c.folder) << c.text;
}

TEST_F(UserFoldersTest, FoldersComeFromTheUserDirsFileElseFromTheHome) {
    EXPECT_EQ(UserFolders::DesktopDirectory(), Home() + "/Desktop");
    EXPECT_EQ(UserFolders::DownloadDirectory(), Home() + "/Downloads");

    WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOWNLOAD_DIR=\"/srv/downloads\"\n");
    EXPECT_EQ(UserFolders::DesktopDirectory(), Home() + "/Bureau");
    EXPECT_EQ(UserFolders::DownloadDirectory(), "/srv/downloads");
}

}  // namespace
