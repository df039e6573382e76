#include <grp.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/FLWebKitUtils.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::ProcessInfo;

class ProcessInfoTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_osRelease = Home() + "/os-release";
        ProcessInfo::SetOSReleaseFileForTests(m_osRelease);
    }
    void TearDown() override {
        ProcessInfo::SetOSReleaseFileForTests({});
        ProcessInfo::SetGroupLookupForTests({});
        ProcessInfo::SetUserLookupForTests({});
        fltest::CoreRuntime::TearDown();
    }

    void WriteOSRelease(const std::string& content) {
        std::ofstream file(m_osRelease, std::ios::binary | std::ios::trunc);
        file << content;
        ASSERT_TRUE(file.good());
    }

    static std::string KernelText() {
        utsname names{};
        EXPECT_EQ(0, uname(&names));
        return std::string(names.sysname) + " " + names.release;
    }

    std::string m_osRelease;
};

TEST_F(ProcessInfoTest, AdminMeansMemberOfSudoWheelOrAdmin) {
    struct Case {
        std::vector<std::string> groups;
        bool admin;
    };
    const Case cases[] = {
        {{"users", "sudo"}, true},
        {{"wheel"}, true},
        {{"staff", "admin", "video"}, true},
        {{"users", "video", "adm"}, false},  // "adm" reads logs; it is no administrators' group
        {{"Sudo", "sudoers", "wheels"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        uid_t askedFor = static_cast<uid_t>(-2);
        ProcessInfo::SetGroupLookupForTests([&](uid_t uid) {
            askedFor = uid;
            return c.groups;
        });
        EXPECT_EQ(c.admin, ProcessInfo::isProcessOwnerInAdminGroup()) << ::testing::PrintToString(c.groups);
        EXPECT_EQ(getuid(), askedFor);
    }
}

TEST_F(ProcessInfoTest, OwnersGroupsIncludeThePrimaryGroup) {
    const std::vector<std::string> names = ProcessInfo::GroupNamesOfUser(getuid());
    const group* primary = getgrgid(getgid());
    if (primary == nullptr) GTEST_SKIP() << "the primary group has no name on this machine";
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), primary->gr_name));
    // No group appears twice.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end()));
}

TEST_F(ProcessInfoTest, UnknownUserOtherThanTheOwnerHasNoGroups) {
    const uid_t unknown = 4000000000u;
    ASSERT_NE(getuid(), unknown);
    EXPECT_TRUE(ProcessInfo::GroupNamesOfUser(unknown).empty());
}

TEST_F(ProcessInfoTest, FullNameIsTheFirstFieldOfTheCommentOfTheEntry) {
    struct Case {
        const char* gecos;
        std::optional<std::string> fullName;
    };
    const Case cases[] = {
        {"Ada Lovelace,Room 1,555-1234,,", "Ada Lovelace"},
        {"Ada Lovelace", "Ada Lovelace"},
        {"J\xC3\xBCrgen", "J\xC3\xBCrgen"},
        {",Room 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& item : cases) {
        ProcessInfo::SetUserLookupForTests([&item](uid_t uid) -> std::optional<ProcessInfo::UserEntry> {
            if (uid != 4242) return std::nullopt;
            return ProcessInfo::UserEntry{"ada", item.gecos};
        });
        EXPECT_EQ(ProcessInfo::FullNameOfUid(4242), item.fullName) << item.gecos;
        EXPECT_EQ(ProcessInfo::UserNameOfUid(4242), std::optional<std::string>("ada"));
        EXPECT_EQ(ProcessInfo::FullNameOfUid(4243), std::nullopt);
        EXPECT_EQ(ProcessInfo::UserNameOfUid(4243), std::nullopt);
    }
    // Without the setter the database answers again: the owner has an entry on any machine tests run on.
    ProcessInfo::SetUserLookupForTests({});
    EXPECT_TRUE(ProcessInfo::UserNameOfUid(getuid()).has_value());
}

TEST_F(ProcessInfoTest, RootAnswersFollowTheOwnersUid) {
    EXPECT_EQ(getuid() == 0, ProcessInfo::isProcessOwnerRootUser());
}

TEST_F(ProcessInfoTest, OSVersionIsThePrettyNameWithoutQuotes) {
    struct Case {
        const char* content;
        const char* expected;
    };
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"PRETTY_NAME=Arch\n", "Arch"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ there\"\n", "Say \"hi\" \\ there"},
        {"PRETTY_NAME=\"Windows line\"\r\n", "Windows line"},
        {"PRETTY_NAME=\"First\"\nPRETTY_NAME=\"Second\"", "Second"},
    };
    for (const Case& c : cases) {
        WriteOSRelease(c.content);
        EXPECT_EQ(c.expected, ProcessInfo::OSVersionString()) << c.content;
    }
}

TEST_F(ProcessInfoTest, OSVersionFallsBackToTheKernel) {
    // No file at all.
    EXPECT_EQ(KernelText(), ProcessInfo::OSVersionString());
    // A file without a pretty name, or with an empty one.
    WriteOSRelease("NAME=Something\nID=x\n");
    EXPECT_EQ(KernelText(), ProcessInfo::OSVersionString());
    WriteOSRelease("PRETTY_NAME=\"\"\n");
    EXPECT_EQ(KernelText(), ProcessInfo::OSVersionString());
}

TEST_F(ProcessInfoTest, RealOSVersionIsNotEmpty) {
    ProcessInfo::SetOSReleaseFileForTests({});
    EXPECT_FALSE(ProcessInfo::OSVersionString().empty());
}

TEST_F(ProcessInfoTest, WebKitVersionsAreEmpty) {
    EXPECT_EQ("", flplatform::FLWebKitUtils::safariWebKitVersion());
    EXPECT_EQ("", flplatform::FLWebKitUtils::embeddedWebKitVersion());
}

TEST_F(ProcessInfoTest, CrashReporterTextIsReplacedByEachCall) {
    ProcessInfo::setCrashReporterInfoString("first\nlines");
    EXPECT_EQ(ProcessInfo::crashReporterInfoString(), "first\nlines");
    ProcessInfo::setCrashReporterInfoString("");
    EXPECT_EQ(ProcessInfo::crashReporterInfoString(), "");
}

}  // namespace
