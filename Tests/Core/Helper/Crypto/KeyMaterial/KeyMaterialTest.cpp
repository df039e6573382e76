#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flencrypt::KeyMaterial;

constexpr const char* kModulus0 =
    "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567";

class KeyMaterialTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_directory = Home() + "/machine";
        ASSERT_EQ(0, mkdir(m_directory.c_str(), 0755));
        flplatform::Paths::SetMachineConfigurationDirectoryForTests(m_directory);
    }

    // Writes the key-material file with exactly this mode.
    void WriteFile(const std::string& text, mode_t mode) {
        const std::string path = KeyMaterial::FilePath();
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        ASSERT_EQ(0, chmod(path.c_str(), mode));
    }

    static std::string ValidText() {
        return std::string("# master keys\n") + "StoredDataMasterKey0.Modulus = " + kModulus0 +
               "\nStoredDataMasterKey0.Exponent=65537\n";
    }

    std::string m_directory;
};

TEST_F(KeyMaterialTest, FileLiesInTheMachineConfigurationDirectory) {
    EXPECT_EQ(m_directory + "/keymaterial.conf", KeyMaterial::FilePath());
}

TEST_F(KeyMaterialTest, FileOfTheRequiredOwnerWithoutGroupOrOtherWriteIsRead) {
    // Tests cannot rely on running as root, so the check is pointed at the test's own uid.
    KeyMaterial::SetRequiredOwnerForTests(getuid());
    WriteFile(ValidText(), 0644);
    const auto key = KeyMaterial::GetStoredDataMasterKey(0);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(kModulus0, key->modulus);
    EXPECT_EQ("65537", key->exponent);
    EXPECT_EQ("65537", KeyMaterial::GetEntry("StoredDataMasterKey0.Exponent"));
    EXPECT_FALSE(KeyMaterial::GetEntry("StoredDataMasterKey1.Exponent").has_value());
}

TEST_F(KeyMaterialTest, FileWritableByGroupOrOthersIsRefused) {
    for (const mode_t mode : {mode_t(0664), mode_t(0646), mode_t(0666), mode_t(0620)}) {
        SCOPED_TRACE(mode);
        KeyMaterial::ResetForTests();
        KeyMaterial::SetRequiredOwnerForTests(getuid());
        WriteFile(ValidText(), mode);
        fltest::LogCapture log;
        EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(0).has_value());
        EXPECT_TRUE(log.Contains(LogLevelError, L"KeyMaterial::Load: " +
                                                    flstd::Utf8ToWide(KeyMaterial::FilePath()) +
                                                    L" refused: writable by group or others"))
            << log.Text();
    }
}

TEST_F(KeyMaterialTest, FileOfAnotherOwnerIsRefused) {
    KeyMaterial::SetRequiredOwnerForTests(getuid() + 1);
    WriteFile(ValidText(), 0600);
    fltest::LogCapture log;
    EXPECT_FALSE(KeyMaterial::GetEntry("StoredDataMasterKey0.Modulus").has_value());
    EXPECT_EQ(1u, log.Count(L"refused: owned by uid")) << log.Text();
}

TEST_F(KeyMaterialTest, ALinkOrAFolderOthersMayWriteIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const std::string& file, const std::string& folder)> prepare;
        std::wstring reason;
    };
    const Case cases[] = {
        {"symbolic link to a good file",
         [](const std::string& file, const std::string& folder) {
             const std::string real = folder + "/real.conf";
             ASSERT_EQ(0, rename(file.c_str(), real.c_str()));
             ASSERT_EQ(0, symlink(real.c_str(), file.c_str()));
         },
         L"a symbolic link"},
        {"group-writable folder",
         [](const std::string&, const std::string& folder) { ASSERT_EQ(0, chmod(folder.c_str(), 0775)); },
         L"its folder is writable by group or others"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyMaterial::ResetForTests();
        KeyMaterial::SetRequiredOwnerForTests(getuid());
        ASSERT_EQ(0, chmod(m_directory.c_str(), 0755));
        std::remove((m_directory + "/real.conf").c_str());
        std::remove(KeyMaterial::FilePath().c_str());
        WriteFile(ValidText(), 0600);
        c.prepare(KeyMaterial::FilePath(), m_directory);
        fltest::LogCapture log;
        EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(0).has_value());
        EXPECT_TRUE(log.Contains(
            LogLevelError,
            L"KeyMaterial::Load: " + flstd::Utf8ToWide(KeyMaterial::FilePath()) + L" refused: " + c.reason))
            << log.Text();
    }
}

TEST_F(KeyMaterialTest, RealCheckRequiresRoot) {
    if (getuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
    const std::string path = KeyMaterial::FilePath();
    WriteFile(ValidText(), 0644);
    ASSERT_EQ(0, chown(path.c_str(), 1, 0));
    EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(0).has_value());

    KeyMaterial::ResetForTests();
    ASSERT_EQ(0, chown(path.c_str(), 0, 0));
    EXPECT_TRUE(KeyMaterial::GetStoredDataMasterKey(0).has_value());
}

TEST_F(KeyMaterialTest, SkippedOwnerCheckAcceptsAnyMode) {
    KeyMaterial::SetRequiredOwnerForTests(std::nullopt);
    WriteFile(ValidText(), 0666);
    EXPECT_TRUE(KeyMaterial::GetStoredDataMasterKey(0).has_value());
}

TEST_F(KeyMaterialTest, MissingFileConfiguresNothing) {
    EXPECT_FALSE(KeyMaterial::GetEntry("StoredDataMasterKey0.Modulus").has_value());
    EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(0).has_value());
    EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(1).has_value());
}

TEST_F(KeyMaterialTest, DirectoryOrOversizedFileIsRefused) {
    KeyMaterial::SetRequiredOwnerForTests(getuid());
    ASSERT_EQ(0, mkdir(KeyMaterial::FilePath().c_str(), 0755));
    EXPECT_FALSE(KeyMaterial::GetEntry("StoredDataMasterKey0.Exponent").has_value());
    ASSERT_EQ(0, rmdir(KeyMaterial::FilePath().c_str()));

    KeyMaterial::ResetForTests();
    KeyMaterial::SetRequiredOwnerForTests(getuid());
    WriteFile(ValidText() + "# " + std::string(KeyMaterial::MaxFileSize, 'x') + "\n", 0644);
    fltest::LogCapture log;
    EXPECT_FALSE(KeyMaterial::GetEntry("StoredDataMasterKey0.Exponent").has_value());
    EXPECT_EQ(1u, log.Count(L"larger than 1 MiB"));
}

TEST_F(KeyMaterialTest, MalformedFileIsRefusedWhole) {
    KeyMaterial::SetRequiredOwnerForTests(getuid());
    WriteFile(ValidText() + "no equals sign here\n", 0644);
    fltest::LogCapture log;
    EXPECT_FALSE(KeyMaterial::GetEntry("StoredDataMasterKey0.Exponent").has_value());
    EXPECT_EQ(1u, log.Count(L"refused: line 4: no \"=\"")) << log.Text();
}

TEST_F(KeyMaterialTest, FileIsReadOncePerProcess) {
    KeyMaterial::SetRequiredOwnerForTests(getuid());
    WriteFile(ValidText(), 0644);
    EXPECT_EQ("65537", KeyMaterial::GetEntry("StoredDataMasterKey0.Exponent"));
    WriteFile("StoredDataMasterKey0.Exponent = 3\n", 0644);
    EXPECT_EQ("65537", KeyMaterial::GetEntry("StoredDataMasterKey0.Exponent"));
    KeyMaterial::ResetForTests();
    KeyMaterial::SetRequiredOwnerForTests(getuid());
    EXPECT_EQ("3", KeyMaterial::GetEntry("StoredDataMasterKey0.Exponent"));
}

TEST_F(KeyMaterialTest, MasterKeyNeedsBothDecimalEntries) {
    KeyMaterial::SetEntriesForTests({{"StoredDataMasterKey0.Modulus", "12345"},
                                     {"StoredDataMasterKey1.Modulus", "12a45"},
                                     {"StoredDataMasterKey1.Exponent", "65537"},
                                     {"StoredDataMasterKey2.Modulus", "12345"},
                                     {"StoredDataMasterKey2.Exponent", "-3"}});
    EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(0).has_value());  // no exponent
    EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(1).has_value());  // not decimal
    EXPECT_FALSE(KeyMaterial::GetStoredDataMasterKey(2).has_value());  // sign
    KeyMaterial::SetEntriesForTests(
        {{"StoredDataMasterKey1.Modulus", "12345"}, {"StoredDataMasterKey1.Exponent", "17"}});
    const auto key = KeyMaterial::GetStoredDataMasterKey(1);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ("12345", key->modulus);
    EXPECT_EQ("17", key->exponent);
}

TEST(KeyMaterialParseTest, ReadsEntriesIgnoringCommentsBlanksAndLineEnds) {
    std::string error;
    const auto entries =
        KeyMaterial::ParseEntries("# comment\r\n\n  \t\nA.b_c-1 =  x y \r\n  # indented comment\nZ=1", error);
    ASSERT_TRUE(entries.has_value()) << error;
    ASSERT_EQ(2u, entries->size());
    EXPECT_EQ("x y", entries->at("A.b_c-1"));
    EXPECT_EQ("1", entries->at("Z"));
    EXPECT_TRUE(KeyMaterial::ParseEntries("", error).value().empty());
}

TEST(KeyMaterialParseTest, RefusesMalformedLines) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"A=1\nnothing", "line 2: no \"=\""},
        {" = 1", "line 1: empty name"},
        {"A B = 1", "line 1: invalid character in name"},
        {"A/B = 1", "line 1: invalid character in name"},
        {"A =  ", "line 1: empty value of A"},
        {"A = 1\nA = 2", "line 2: duplicate name A"},
        {"A = 1\x01", "line 1: control character in A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(KeyMaterial::ParseEntries(c.text, error).has_value());
        EXPECT_EQ(c.error, error);
    }
}

}  // namespace
