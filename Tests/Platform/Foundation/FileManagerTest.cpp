#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "Platform/Foundation/FileManager.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::FileManager;

class FileManagerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_file = Home() + "/file.txt";
        std::ofstream(m_file) << "content";
        if (setxattr(m_file.c_str(), "user.fl.probe", "", 0, 0) != 0 && errno == ENOTSUP) {
            GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
        }
    }

    void Set(const std::string& name, const std::string& value) {
        ASSERT_EQ(0, setxattr(m_file.c_str(), name.c_str(), value.data(), value.size(), 0)) << name;
    }

    std::string m_file;
};

TEST_F(FileManagerTest, ReadsTheUserAttributeOfThatName) {
    Set("user.com.example.quarantine", "0081;65a1b2c3;App;");
    EXPECT_EQ("0081;65a1b2c3;App;", FileManager::extendedAttributeForName("com.example.quarantine", m_file));
}

TEST_F(FileManagerTest, ValuesAreRawBytes) {
    const std::string binary("\x00\x01\xff\x00zz", 6);
    Set("user.bin", binary);
    EXPECT_EQ(binary, FileManager::extendedAttributeForName("bin", m_file));

    Set("user.empty", "");
    EXPECT_EQ(std::string(), FileManager::extendedAttributeForName("empty", m_file));

    const std::string large(2000, 'q');  // ext4 keeps up to one block per attribute
    Set("user.large", large);
    EXPECT_EQ(large, FileManager::extendedAttributeForName("large", m_file));
}

TEST_F(FileManagerTest, MissingAttributeOrFileGivesNothing) {
    Set("user.present", "1");
    EXPECT_EQ(std::nullopt, FileManager::extendedAttributeForName("absent", m_file));
    EXPECT_EQ(std::nullopt, FileManager::extendedAttributeForName("present", Home() + "/no-such-file"));
    EXPECT_EQ(std::nullopt, FileManager::extendedAttributeForName("present", ""));
    EXPECT_EQ(std::nullopt, FileManager::extendedAttributeForName("", m_file));
}

TEST_F(FileManagerTest, NamesAreLookedUpOnlyInTheUserNamespace) {
    Set("user.user.nested", "n");
    EXPECT_EQ(std::nullopt, FileManager::extendedAttributeForName("nested", m_file));
    EXPECT_EQ("n", FileManager::extendedAttributeForName("user.nested", m_file));
}

TEST_F(FileManagerTest, EmbeddedNulNamesNothing) {
    Set("user.a", "value of a");
    EXPECT_EQ(std::nullopt, FileManager::extendedAttributeForName(std::string("a\0b", 3), m_file));
    EXPECT_EQ(std::nullopt, FileManager::extendedAttributeForName("a", m_file + std::string("\0x", 2)));
}

}  // namespace
