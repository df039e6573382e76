#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Platform/Process/MainBundle.h"
#include "Support/TemporaryDirectory.h"

namespace flplatform {
namespace {

class MainBundleTest : public ::testing::Test {
protected:
    void TearDown() override { MainBundle::ResetForTests(); }
    fltest::TemporaryDirectory m_folder;
};

TEST_F(MainBundleTest, DefaultsToTheFolderOfTheRunningBinary) {
    const std::string folder = MainBundle::bundlePath();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::exists(folder + "/test_platform_process"));
}

TEST_F(MainBundleTest, FindsOnlyExistingFilesBesideTheBinary) {
    std::filesystem::create_directories(m_folder.Path() + "/Helpers/Sub");
    std::ofstream(m_folder.Path() + "/Ferrolink_Service") << "x";
    std::ofstream(m_folder.Path() + "/Helpers/Desktop") << "x";
    MainBundle::SetBundlePathForTests(m_folder.Path());

    EXPECT_EQ(MainBundle::pathForAuxiliaryExecutable("Ferrolink_Service"),
              m_folder.Path() + "/Ferrolink_Service");
    EXPECT_EQ(MainBundle::pathForAuxiliaryExecutable("Helpers/Desktop"),
              m_folder.Path() + "/Helpers/Desktop");
    for (const char* name : {"Missing", "Helpers/Sub", "", "../" /* leaves the folder */,
                             "Helpers/../Ferrolink_Service", "/etc/passwd"}) {
        EXPECT_EQ(MainBundle::pathForAuxiliaryExecutable(name), "") << name;
    }
}

}  // namespace
}  // namespace flplatform
