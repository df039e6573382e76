#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/GUIEnvironment.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/System/NetworkInterfaces.h"
#include "Platform/System/PlatformSerialNumber.h"
#include "Platform/System/ProcessorInfo.h"
#include "Platform/System/SecuritySession.h"
#include "Platform/System/UserDefaults.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::InterfaceAddress;
using flplatform::NetworkInterfaces;
using flplatform::SecuritySession;

// Every test here puts fakes in place of the platform layer and takes them out again.
class SystemInformationTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_log.emplace(Home());
    }

    void TearDown() override {
        flplatform::ProcessInfo::SetOSReleaseFileForTests("");
        flplatform::ProcessInfo::SetGroupLookupForTests({});
        flplatform::SetConsoleSeatFileForTests("");
        NetworkInterfaces::SetListerForTests({});
        flplatform::PlatformSerialNumber::SetSourceFileForTests("");
        flplatform::SetCpuInfoFileForTests("");
        SecuritySession::SetQueryForTests({});
        flplatform::UserDefaults::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::string Write(const std::string& name, const std::string& content) const {
        const std::string path = Home() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    void SetConsoleUser(uid_t uid) {
        flplatform::SetConsoleSeatFileForTests(
            Write("seat0", "IS_SEAT0=1\nACTIVE_UID=" + std::to_string(uid) + "\n"));
    }

    static void SetArguments(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv = {"/usr/bin/client"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        flplatform::UserDefaults::SetLaunchArguments(argv);
    }

    const fltest::LogCapture& Log() const { return *m_log; }
    std::optional<fltest::LogCapture> m_log;
};

TEST_F(SystemInformationTest, FixedAnswersOfThisPlatform) {
    EXPECT_EQ(127, GetClientOsCode());
    EXPECT_EQ(L"OSX", GetOsPlatformName());
    EXPECT_EQ(4096u, GetUserDefaultLcid());
    EXPECT_EQ(0, GetOsSessionId());
}

TEST_F(SystemInformationTest, OsVersionStringWrapsTheSystemVersion) {
    flplatform::ProcessInfo::SetOSReleaseFileForTests(
        Write("os-release", "NAME=\"Test\"\nPRETTY_NAME=\"12.5\"\n"));
    EXPECT_EQ(L"OSX12.5i", GetOsVersionString());
    flplatform::ProcessInfo::SetOSReleaseFileForTests(
        Write("os-release2", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"));
    EXPECT_EQ(L"OSXDebian GNU/Linux 12 (bookworm)i", GetOsVersionString());
}

TEST_F(SystemInformationTest, ProcessAndUserIds) {
    EXPECT_EQ(getpid(), GetProcessId());
    EXPECT_EQ(getuid(), GetProcessOwnerUidAlt());
    EXPECT_EQ(getuid() == 0, IsProcessOwnerRoot());
    SetConsoleUser(1234);
    EXPECT_EQ(1234u, GetConsoleUid());
    flplatform::SetConsoleSeatFileForTests(Home() + "/no-seat");
    EXPECT_EQ(flplatform::FLUserUtils_UnknownUID, GetConsoleUid());
}

TEST_F(SystemInformationTest, AdminIsMembershipOfAnAdministratorsGroup) {
    flplatform::ProcessInfo::SetGroupLookupForTests([](uid_t) {
        return std::vector<std::string>{"users", "sudo"};
    });
    EXPECT_TRUE(IsProcessOwnerAdmin());
    flplatform::ProcessInfo::SetGroupLookupForTests([](uid_t) { return std::vector<std::string>{"users"}; });
    EXPECT_FALSE(IsProcessOwnerAdmin());
}

TEST_F(SystemInformationTest, LocalIPVectorKeepsIPv4OfUpNonLoopbackInterfaces) {
    NetworkInterfaces::SetListerForTests([](std::vector<InterfaceAddress>& list, int&) {
        list = {
            NetworkInterfaces::MakeEntry("lo", "127.0.0.1", true, true),
            NetworkInterfaces::MakeEntry("eth0", "10.0.0.5", true, false),
            NetworkInterfaces::MakeEntry("eth1", "192.168.1.2", false, false),
            NetworkInterfaces::MakeEntry("eth0", "fe80::1", true, false),
            NetworkInterfaces::MakeEntry("eth2", "", true, false),  // no address
            NetworkInterfaces::MakeEntry("wlan0", "172.16.0.9", true, false),
        };
        return true;
    });
    EXPECT_EQ((std::vector<std::wstring>{L"10.0.0.5", L"172.16.0.9"}), LocalIPVector());
}

TEST_F(SystemInformationTest, OnlyLoopbackOrDownInterfacesGiveNothing) {
    NetworkInterfaces::SetListerForTests([](std::vector<InterfaceAddress>& list, int&) {
        list = {
            NetworkInterfaces::MakeEntry("lo", "127.0.0.1", true, true),
            NetworkInterfaces::MakeEntry("eth1", "192.168.1.2", false, false),
            NetworkInterfaces::MakeEntry("eth0", "2001:db8::5", true, false),
        };
        return true;
    });
    EXPECT_TRUE(LocalIPVector().empty());
}

TEST_F(SystemInformationTest, FailingInterfaceQueryIsLogged) {
    NetworkInterfaces::SetListerForTests([](std::vector<InterfaceAddress>& list, int& error) {
        list = {NetworkInterfaces::MakeEntry("eth0", "10.0.0.5", true, false)};
        error = ENOMEM;
        return false;
    });
    EXPECT_TRUE(LocalIPVector().empty());
    EXPECT_TRUE(Log().Contains(LogLevelError,
                               L"LocalIPVector: getifaddrs failed with error " + std::to_wstring(ENOMEM)));
}

TEST_F(SystemInformationTest, LocalIPVectorOfThisMachineHasNoLoopback) {
    for (const std::wstring& address : LocalIPVector()) {
        EXPECT_NE(0u, address.rfind(L"127.", 0)) << flstd::WideToUtf8(address);
        EXPECT_EQ(std::wstring::npos, address.find(L':')) << flstd::WideToUtf8(address);
    }
}

TEST_F(SystemInformationTest, SerialNumberFallsBackWhenMissingOrEmpty) {
    flplatform::PlatformSerialNumber::SetSourceFileForTests(Home() + "/missing");
    EXPECT_EQ(L"12345678", GetHardwareSerialNumber());
    flplatform::PlatformSerialNumber::SetSourceFileForTests(Write("empty", ""));
    EXPECT_EQ(L"12345678", GetHardwareSerialNumber());
    flplatform::PlatformSerialNumber::SetSourceFileForTests(Write("blank", " \n"));
    EXPECT_EQ(L"12345678", GetHardwareSerialNumber());
    flplatform::PlatformSerialNumber::SetSourceFileForTests(Write("serial", "C02XK1ABJGH5\n"));
    EXPECT_EQ(L"C02XK1ABJGH5", GetHardwareSerialNumber());
}

TEST_F(SystemInformationTest, ProcessorTypeName) {
    flplatform::SetCpuInfoFileForTests(Write("cpuinfo",
                                             "processor\t: 0\n"
                                             "vendor_id\t: GenuineIntel\n"
                                             "model name\t: Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz\n"
                                             "\n"
                                             "processor\t: 1\n"
                                             "model name\t: Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz\n"));
    EXPECT_EQ(L"Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz", GetProcessorTypeName());
    flplatform::SetCpuInfoFileForTests(
        Write("cpuinfo-arm", "processor\t: 0\nBogoMIPS\t: 50.00\nCPU part\t: 0xd0c\n"));
    EXPECT_EQ(L"", GetProcessorTypeName());
    flplatform::SetCpuInfoFileForTests(Home() + "/missing");
    EXPECT_EQ(L"", GetProcessorTypeName());
}

TEST_F(SystemInformationTest, RootSecuritySessionOnlyWhenTheQueryAnswersIt) {
    // This system has no security sessions: the query fails.
    EXPECT_FALSE(IsRootSecuritySession(0));

    uint32_t askedFor = 0;
    SecuritySession::SetQueryForTests(
        [&askedFor](uint32_t session, uint32_t* sessionId, uint32_t* attributes) {
            askedFor = session;
            *sessionId = session;
            *attributes = SecuritySession::kSessionIsRoot | 0x10;
            return SecuritySession::kSessionSuccess;
        });
    EXPECT_TRUE(IsRootSecuritySession(77));
    EXPECT_EQ(77u, askedFor);

    SecuritySession::SetQueryForTests([](uint32_t, uint32_t*, uint32_t* attributes) {
        *attributes = 0x10;
        return SecuritySession::kSessionSuccess;
    });
    EXPECT_FALSE(IsRootSecuritySession(77));

    SecuritySession::SetQueryForTests([](uint32_t, uint32_t*, uint32_t* attributes) {
        *attributes = SecuritySession::kSessionIsRoot;
        return SecuritySession::kSessionUnavailable;
    });
    EXPECT_FALSE(IsRootSecuritySession(77));
}

TEST_F(SystemInformationTest, ModuleFromArguments) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"Full", 1}, {"Host", 4}, {"ZQ", 2}, {"BK", 10}, {"Zelvo", 28}, {"zelvo", 0}, {"Other", 0}, {"", 0},
    };
    for (const auto& [module, edition] : cases) {
        SetArguments({"-Module", module});
        EXPECT_EQ(edition, GUIEnvironment::moduleFromArguments()) << module;
    }
    SetArguments({});
    EXPECT_EQ(0, GUIEnvironment::moduleFromArguments());
    SetArguments({"-RunAsAgent", "YES"});
    EXPECT_EQ(0, GUIEnvironment::moduleFromArguments());
}

TEST_F(SystemInformationTest, AgentFromArguments) {
    EXPECT_FALSE(IsAgentProcess());
    SetArguments({"-Module", "Full", "-RunAsAgent", "YES"});
    EXPECT_TRUE(GUIEnvironment::isAgent());
    EXPECT_TRUE(IsAgentProcess());
    EXPECT_EQ(1, GUIEnvironment::moduleFromArguments());
    SetArguments({"-RunAsAgent", "NO"});
    EXPECT_FALSE(IsAgentProcess());
    SetArguments({"-RunAsAgent"});
    EXPECT_FALSE(IsAgentProcess());
}

// For a process owned by root the answer follows the console user.
TEST_F(SystemInformationTest, RootProcessIsInAUserSessionUnlessRootIsAtTheConsole) {
    if (getuid() != 0) GTEST_SKIP() << "needs a process owned by root";
    SetConsoleUser(0);
    EXPECT_FALSE(IsInUserSession());
    SetConsoleUser(1000);
    EXPECT_TRUE(IsInUserSession());
    flplatform::SetConsoleSeatFileForTests(Home() + "/no-seat");
    EXPECT_TRUE(IsInUserSession());
}

TEST_F(SystemInformationTest, ProcessNotOwnedByRootIsAlwaysInAUserSession) {
    constexpr uid_t kNobody = 65534;
    SetConsoleUser(0);
    if (getuid() != 0) {
        EXPECT_TRUE(IsInUserSession());
        SetConsoleUser(getuid());
        EXPECT_TRUE(IsInUserSession());
        return;
    }
    // Running as root (as in CI): ask from a child process that gives up root first.
    for (const uid_t console : {uid_t{0}, kNobody}) {
        SetConsoleUser(console);
        const pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
            _exit(IsInUserSession() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status)) << "console user " << console;
    }
}

}  // namespace
