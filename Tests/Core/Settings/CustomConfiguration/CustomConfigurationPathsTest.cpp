#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using namespace flcustomizable;

class CustomConfigurationPathsTest : public fltest::CoreRuntime {
protected:
    fs::path DataFolder() const { return fs::path(Home()) / "share" / "Library"; }
    std::wstring SupportFolder(const std::string& id) const {
        return flstd::Utf8ToWide(
            (fs::path(Home()) / "Library" / "Application Support" / "CustomConfigurations" / id).string());
    }
};

TEST_F(CustomConfigurationPathsTest, ValidIdGivesDataFolderThenSupportFolder) {
    const std::vector<std::wstring> expected = {flstd::Utf8ToWide(DataFolder().string()),
                                                SupportFolder("AB12")};
    EXPECT_EQ(expected, CustomConfigurationPathsWithId(L"AB12", DataFolder(), false));
    EXPECT_EQ(std::vector<std::wstring>{SupportFolder("AB12")},
              CustomConfigurationPathsWithId(L"AB12", DataFolder(), true));
}

TEST_F(CustomConfigurationPathsTest, InvalidIdsFormNoPath) {
    for (const std::wstring& id :
         {std::wstring(L"a/../b"), std::wstring(L""), std::wstring(L".."), std::wstring(L"AB 12"),
          std::wstring(L"\u00e4bc"), std::wstring(33, L'a')}) {
        SCOPED_TRACE(flstd::WideToUtf8(id));
        fltest::LogCapture log;
        EXPECT_TRUE(CustomConfigurationPathsWithId(id, DataFolder(), false).empty());
        EXPECT_TRUE(CustomConfigurationFolderForId(id).empty());
        EXPECT_TRUE(log.Contains(L"invalid configuration ID"));
    }
    EXPECT_TRUE(IsValidCustomConfigurationId(std::wstring(32, L'Z')));
}

TEST_F(CustomConfigurationPathsTest, TheStateFileNameNeverBecomesAConfigurationFolder) {
    const std::wstring id = flstd::Utf8ToWide(flcustomizable::CustomConfigurationStateFileName);
    ASSERT_TRUE(IsValidCustomConfigurationId(id));
    EXPECT_TRUE(CustomConfigurationFolderForId(id).empty());
    EXPECT_EQ(std::vector<std::wstring>{flstd::Utf8ToWide(DataFolder().string())},
              CustomConfigurationPathsWithId(id, DataFolder(), false));
}

TEST_F(CustomConfigurationPathsTest, StoredIdIsReadFromTheDataFolder) {
    fs::create_directories(DataFolder());
    const auto store = [&](const std::string& text) {
        std::ofstream(DataFolder() / "CustomConfigurationId", std::ios::binary) << text;
    };
    EXPECT_EQ(L"", CustomConfigurationIdBriskel(DataFolder()));  // no file
    store("  AB12 \r\nsecond line\n");
    EXPECT_EQ(L"AB12", CustomConfigurationIdBriskel(DataFolder()));
    store("../etc\n");
    fltest::LogCapture log;
    EXPECT_EQ(L"", CustomConfigurationIdBriskel(DataFolder()));
    EXPECT_TRUE(log.Contains(L"invalid"));
    EXPECT_EQ(L"", DefaultCustomConfigurationId(DataFolder()));
}

}  // namespace
