// Where the revocation record is kept: the updater's state file, written by this program only, and the
// machine setting an administrator may set, read only.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevocationStorage.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationStateFile.h"
#include "Core/Settings/MachineSettings/MachineSettingsFixture.h"
#include "Core/Settings/MachineSettings/MachineSettingsKeys.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using flcustomizable::CustomConfigurationRevocation;
using flcustomizable::CustomConfigurationRevocationStorage;
using flcustomizable::CustomConfigurationStateFile;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class CustomConfigurationRevocationStorageTest : public fltest::MachineSettingsFixture {
protected:
    void SetUp() override {
        MachineSettingsFixture::SetUp();
        CustomConfigurationRevocation::ResetForTests();
        m_path = CustomConfigurationStateFile::Path();
        ASSERT_FALSE(m_path.empty());
    }
    void TearDown() override {
        CustomConfigurationRevocation::ResetForTests();
        MachineSettingsFixture::TearDown();
    }

    fs::path m_path;
};

TEST_F(CustomConfigurationRevocationStorageTest, TheMachineSettingIsLocalTextEmptyByDefault) {
    const auto settings = NewSettings();
    const std::wstring name = flnetwork::MachineSettingsKeys::CustomConfigurationRevocations;
    EXPECT_EQ(name, CustomConfigurationRevocationStorage::SettingName);
    ASSERT_TRUE(settings->IsRegistered(name));
    EXPECT_EQ(L"", settings->GetString(name));
    const flsettings::PropertyFlags flags = settings->GetPropertyAttribute(name);
    EXPECT_FALSE(flsettings::IsRemoteable(flags));
    EXPECT_NE(0u, flags & flsettings::PropertyFlag::KindString);
}

TEST_F(CustomConfigurationRevocationStorageTest, RecordsGoToTheStateFileAndTheSettingIsOnlyRead) {
    auto settings = NewSettings();
    const std::wstring name = CustomConfigurationRevocationStorage::SettingName;
    settings->SetValueByLogic(name, flsettings::SettingValue(std::wstring(L"CD34:7")));
    CustomConfigurationRevocationStorage::Connect(settings);

    EXPECT_TRUE(CustomConfigurationRevocation::Revoke("AB12", 3));
    EXPECT_TRUE(CustomConfigurationRevocation::RecordInstalled("AB12", 5));
    EXPECT_TRUE(CustomConfigurationRevocation::RecordInstalled("EF56", 1));
    EXPECT_EQ("AB12:5:0\nAB12:3:1\nEF56:1:0\n", ReadWhole(m_path));
    struct stat info {};
    ASSERT_EQ(0, ::lstat(m_path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 07777);
    EXPECT_EQ(L"CD34:7", settings->GetString(name));

    // The administrator's revocations count but are not copied into the file.
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("CD34", 7));
    EXPECT_FALSE(CustomConfigurationRevocation::IsRevoked("CD34", 8));
    EXPECT_FALSE(CustomConfigurationRevocation::Floor("CD34"));
    settings->SetValueByLogic(name, flsettings::SettingValue(std::wstring(L"CD34:8;AB12:4")));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("CD34", 8));
    EXPECT_EQ(std::optional<int32_t>(4), CustomConfigurationRevocation::RevokedRevision("AB12"));
    EXPECT_EQ("AB12:5:0\nAB12:3:1\nEF56:1:0\n", ReadWhole(m_path));

    // Once the settings object is gone its last text stays in force.
    settings.reset();
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("CD34", 8));

    // Another run of the program sees what this one recorded.
    CustomConfigurationRevocation::ResetForTests();
    CustomConfigurationRevocationStorage::Connect(nullptr);
    EXPECT_EQ(std::optional<int32_t>(5), CustomConfigurationRevocation::Floor("AB12"));
    EXPECT_EQ(std::optional<int32_t>(3), CustomConfigurationRevocation::RevokedRevision("AB12"));
}

TEST_F(CustomConfigurationRevocationStorageTest, LinesThatAreNotRecordsAreSkippedAndTheRestKept) {
    WriteWhole(m_path, "AB12:5:0\ngarbage\nCD34:x:1\n../x:1:1\nCD34:2:1\n");
    CustomConfigurationRevocationStorage::Connect(nullptr);
    fltest::LogCapture log;
    EXPECT_EQ(std::optional<int32_t>(5), CustomConfigurationRevocation::Floor("AB12"));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("CD34", 2));
    EXPECT_TRUE(
        log.Contains(200, L"CustomConfigurationStateFile: 3 lines of the state file are not records"));

    EXPECT_TRUE(CustomConfigurationRevocation::Revoke("AB12", 5));
    EXPECT_EQ("AB12:5:0\nAB12:5:1\nCD34:2:1\n", ReadWhole(m_path));
}

TEST_F(CustomConfigurationRevocationStorageTest, AStateFileThatFailsItsChecksIsNeitherUsedNorReplaced) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const fs::path elsewhere = fs::path(Home()) / "elsewhere";
    const std::vector<Case> cases = {
        {"writable by the group",
         [&] {
             WriteWhole(m_path, "AB12:9:1\n");
             fs::permissions(m_path, fs::perms::group_write, fs::perm_options::add);
         }},
        {"a symbolic link",
         [&] {
             WriteWhole(elsewhere, "AB12:9:1\n");
             fs::create_directories(m_path.parent_path());
             fs::create_symlink(elsewhere, m_path);
         }},
        {"a folder", [&] { fs::create_directories(m_path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_path.parent_path());
        fs::remove_all(elsewhere);
        c.make();
        CustomConfigurationRevocation::ResetForTests();
        CustomConfigurationRevocationStorage::Connect(nullptr);
        fltest::LogCapture log;

        EXPECT_FALSE(CustomConfigurationRevocation::IsRevoked("AB12", 9));
        // Recorded in this process, but the file is left as it is.
        EXPECT_FALSE(CustomConfigurationRevocation::Revoke("AB12", 3));
        EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("AB12", 3));
        EXPECT_TRUE(log.Contains(300, L"CustomConfigurationStateFile: the state file is not used: "));
        if (fs::is_regular_file(fs::symlink_status(m_path))) {
            EXPECT_EQ("AB12:9:1\n", ReadWhole(m_path));
        }
        if (fs::exists(elsewhere)) {
            EXPECT_EQ("AB12:9:1\n", ReadWhole(elsewhere));
        }
    }
}

}  // namespace
