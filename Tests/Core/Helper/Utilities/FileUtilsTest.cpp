#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/FileUtils.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

class FileUtilsTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_log.emplace(Home());
        m_dir = Home() + "/files";
        std::filesystem::create_directories(m_dir);
    }

    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    const fltest::LogCapture& Log() const { return *m_log; }
    std::optional<fltest::LogCapture> m_log;

    std::string m_dir;
};

TEST_F(FileUtilsTest, ReadsTheExactBytes) {
    const std::string bytes = std::string("line one\r\nzero\0byte\xff\x80 end", 26);
    std::string content = "previous content";
    ASSERT_TRUE(FileUtils::ReadFileToString(Write("data.bin", bytes), content));
    EXPECT_EQ(bytes, content);
}

TEST_F(FileUtilsTest, MissingPathIsReportedAtInfo) {
    const std::string path = m_dir + "/missing.txt";
    std::string content;
    EXPECT_FALSE(FileUtils::ReadFileToString(path, content));
    EXPECT_TRUE(Log().Contains(LogLevelInfo, L"FileUtils::ReadFileToString(): File " +
                                                 flstd::Utf8ToWide(path) + L" does not exist."));
}

TEST_F(FileUtilsTest, MissingPathIsNotLoggedAboveInfo) {
    SetLogLevel(LogLevelWarning);
    std::string content;
    EXPECT_FALSE(FileUtils::ReadFileToString(m_dir + "/missing.txt", content));
    EXPECT_FALSE(Log().Contains(L"does not exist"));
}

TEST_F(FileUtilsTest, EmptyFileAndDirectoryHaveNoReadableSize) {
    for (const std::string& path : {Write("empty.txt", ""), m_dir}) {
        std::string content;
        EXPECT_FALSE(FileUtils::ReadFileToString(path, content)) << path;
        EXPECT_TRUE(Log().Contains(
            LogLevelError,
            L"FileUtils::ReadFileToString(): Could not read size of file " + flstd::Utf8ToWide(path)))
            << path;
    }
}

TEST_F(FileUtilsTest, UnreadableFileIsAnError) {
    // The super-user opens any ordinary file; a write-only kernel attribute file refuses reading to everyone.
    std::string path = "/sys/bus/pci/rescan";
    if (geteuid() != 0) {
        path = Write("secret.txt", "12345");
        ASSERT_EQ(0, chmod(path.c_str(), 0));
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0) GTEST_SKIP() << path << " is not there";
    std::string content;
    EXPECT_FALSE(FileUtils::ReadFileToString(path, content));
    EXPECT_TRUE(Log().Contains(LogLevelError, L"FileUtils::ReadFileToString(): Error reading file " +
                                                  flstd::Utf8ToWide(path) + L", size is " +
                                                  std::to_wstring(size) + L"."));
}

// Kernel attribute files report a page as their size but hold far fewer bytes: a read that ends early must
// not pass for the file's content padded with zero bytes.
TEST_F(FileUtilsTest, ShortReadIsAnError) {
    const std::string path = "/sys/class/net/lo/address";
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0) GTEST_SKIP() << path << " is not there";
    std::string content;
    EXPECT_FALSE(FileUtils::ReadFileToString(path, content));
    EXPECT_TRUE(Log().Contains(LogLevelError, L"FileUtils::ReadFileToString(): Error reading file " +
                                                  flstd::Utf8ToWide(path) + L", size is " +
                                                  std::to_wstring(size) + L"."));
}

}  // namespace
