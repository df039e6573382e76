#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/Helper/Launchd/LaunchdFunctions.h"
#include "Core/Helper/Std/StringConversion.h"
#include "LaunchdFixture.h"
#include "Support/LogCapture.h"

namespace flhelper {
namespace {

using Invocation = flplatform::CommandRunner::Invocation;

class LaunchdFunctionsTest : public fltest::LaunchdFixture {
protected:
    void SetUp() override {
        LaunchdFixture::SetUp();
        flplatform::PackageInstaller::SetHookForTests([this](const std::string& path) {
            m_installed.push_back(path);
            return true;
        });
    }
    std::vector<std::string> m_installed;
};

TEST_F(LaunchdFunctionsTest, UnloadingRunsLaunchctlFromArgumentVectors) {
    UnloadGuiLaunchAgent();
    UnloadDesktopLaunchAgent(true);
    UnloadDesktopLaunchAgent(false);
    UnloadServiceLaunchDaemon();
    const std::vector<Invocation> expected = {
        {{"launchctl", "unload", "-S", "Aqua", Rooted(m_args.launchPListPathGUI())}, false},
        {{"launchctl", "unload", "-S", "Aqua", Rooted(m_args.launchPListPathDesktop())}, true},
        {{"launchctl", "unload", "-S", "Aqua", Rooted(m_args.launchPListPathDesktop())}, false},
        {{"launchctl", "unload", Rooted(m_args.launchPListPathService())}, false},
    };
    EXPECT_EQ(m_started, expected);
}

TEST_F(LaunchdFunctionsTest, UnderTheRealRootLaunchctlGetsTheBrandPathsUnchanged) {
    flplatform::SystemRoot::ResetForTests();
    UnloadServiceLaunchDaemon();
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].argv.back(), m_args.launchPListPathService());
}

TEST_F(LaunchdFunctionsTest, WriteLaunchDaemonPropertyListsUsesAFreshSet) {
    EXPECT_TRUE(WriteLaunchDaemonPropertyLists(true, false));
    for (const std::string& path :
         {m_args.launchPListPathService(), m_args.launchPListPathDesktop(), m_args.launchPListPathGUI()}) {
        const std::string text = ReadFile(Rooted(path));
        EXPECT_NE(text.find("<key>Disabled</key>\n\t<true/>"), std::string::npos) << path;
    }
}

TEST_F(LaunchdFunctionsTest, APackageIsInstalledOnlyByRootAndOnlyWhenTrusted) {
    const std::string package = m_outside.Path() + "/Update.pkg";
    std::ofstream(package) << "package";
    std::filesystem::permissions(package, std::filesystem::perms(0644));
    const std::wstring widePackage = flstd::Utf8ToWide(package);

    SetProcessOwnerRootForTests(false);
    EXPECT_FALSE(InstallPackageAsRoot(widePackage));
    EXPECT_TRUE(m_installed.empty());

    SetProcessOwnerRootForTests(true);
    EXPECT_FALSE(InstallPackageAsRoot(L""));
    EXPECT_TRUE(m_installed.empty());

    struct Case {
        const char* name;
        std::filesystem::perms mode;
    };
    const Case refused[] = {
        {"group-writable", std::filesystem::perms(0664)},
        {"world-writable", std::filesystem::perms(0646)},
    };
    for (const Case& c : refused) {
        std::filesystem::permissions(package, c.mode);
        fltest::LogCapture log;
        EXPECT_FALSE(InstallPackageAsRoot(widePackage)) << c.name;
        EXPECT_TRUE(m_installed.empty()) << c.name;
        EXPECT_EQ(log.Count("InstallPackageAsRoot: package " + package), 1u) << c.name;
    }
    std::filesystem::permissions(package, std::filesystem::perms(0644));

    // A link to a trusted package, a package of another owner, and a missing one are refused as well.
    const std::string link = m_outside.Path() + "/Link.pkg";
    std::filesystem::create_symlink(package, link);
    EXPECT_FALSE(InstallPackageAsRoot(flstd::Utf8ToWide(link)));
    RootFileAccess::SetRootOwnerForTests(getuid() + 1, getgid());
    EXPECT_FALSE(InstallPackageAsRoot(widePackage));
    RootFileAccess::SetRootOwnerForTests(getuid(), getgid());
    EXPECT_FALSE(InstallPackageAsRoot(flstd::Utf8ToWide(m_outside.Path() + "/Missing.pkg")));
    EXPECT_TRUE(m_installed.empty());

    EXPECT_TRUE(InstallPackageAsRoot(widePackage));
    EXPECT_EQ(m_installed, std::vector<std::string>{package});
    EXPECT_TRUE(m_started.empty());  // no program is run for it directly
}

TEST_F(LaunchdFunctionsTest, WithoutAPackageInstallerNothingStartsAndTheReasonIsLogged) {
    flplatform::PackageInstaller::ResetForTests();
    SetProcessOwnerRootForTests(true);
    const std::string package = m_outside.Path() + "/Update.pkg";
    std::ofstream(package) << "package";
    std::filesystem::permissions(package, std::filesystem::perms(0644));
    fltest::LogCapture log;
    EXPECT_FALSE(InstallPackageAsRoot(flstd::Utf8ToWide(package)));
    EXPECT_TRUE(m_started.empty());
    const auto records = log.RecordsWith("InstallPackageAsRoot: no package installer on this system");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].marker, "!  ");
}

TEST_F(LaunchdFunctionsTest, WriteFileAsRootWritesOnlyAsRootBelowTheProductsFolders) {
    const std::string path = m_args.applicationSupportPath() + "/Config.txt";
    std::filesystem::create_directories(Rooted(m_args.applicationSupportPath()));
    const std::wstring widePath = flstd::Utf8ToWide(path);

    SetProcessOwnerRootForTests(false);
    EXPECT_FALSE(WriteFileAsRoot(L"text", widePath));
    EXPECT_FALSE(std::filesystem::exists(Rooted(path)));

    SetProcessOwnerRootForTests(true);
    EXPECT_FALSE(WriteFileAsRoot(L"", widePath));
    EXPECT_FALSE(WriteFileAsRoot(L"text", L""));
    EXPECT_FALSE(std::filesystem::exists(Rooted(path)));

    EXPECT_TRUE(WriteFileAsRoot(L"Gr\u00fc\u00dfe \u20ac", widePath));
    EXPECT_EQ(ReadFile(Rooted(path)),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xE2\x82\xAC");
    const struct stat info = LinkStat(Rooted(path));
    EXPECT_EQ(info.st_uid, getuid());
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    EXPECT_TRUE(WriteFileAsRoot(L"replaced", widePath));
    EXPECT_EQ(ReadFile(Rooted(path)), "replaced");
}

TEST_F(LaunchdFunctionsTest, WriteFileAsRootRefusesOtherPathsAndLinks) {
    SetProcessOwnerRootForTests(true);
    std::filesystem::create_directories(Rooted("/etc"));
    std::filesystem::create_directories(Rooted(m_args.applicationSupportPath()));
    for (const std::wstring path : {L"/etc/passwd", L"/Library/LaunchDaemons/../../etc/passwd",
                                    L"relative.txt", L"/Library/Application Support/Ferrolink"}) {
        fltest::LogCapture log;
        EXPECT_FALSE(WriteFileAsRoot(L"x", path));
        EXPECT_EQ(log.Count(L"WriteFileAsRoot: path " + path + L" is not one of the product's"), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(Rooted("/etc/passwd")));

    const std::string victim = m_outside.Path() + "/victim";
    std::ofstream(victim) << "precious";
    const std::string path = m_args.applicationSupportPath() + "/Linked.txt";
    std::filesystem::create_symlink(victim, Rooted(path));
    EXPECT_TRUE(WriteFileAsRoot(L"new", flstd::Utf8ToWide(path)));
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(S_ISREG(LinkStat(Rooted(path)).st_mode));

    // Text with a value that has no UTF-8 form is refused whole, not written with a gap.
    EXPECT_FALSE(WriteFileAsRoot(std::wstring(L"a") + static_cast<wchar_t>(0xD800), flstd::Utf8ToWide(path)));
    EXPECT_EQ(ReadFile(Rooted(path)), "new");
}

TEST_F(LaunchdFunctionsTest, TheRootAnswerFollowsTheProcessWithoutATestValue) {
    SetProcessOwnerRootForTests(std::nullopt);
    EXPECT_EQ(IsLaunchdProcessOwnerRoot(), getuid() == 0);
    // Whatever the process is, a package is only handed on when the process counts as root.
    const std::string package = m_outside.Path() + "/Update.pkg";
    std::ofstream(package) << "package";
    std::filesystem::permissions(package, std::filesystem::perms(0644));
    EXPECT_EQ(InstallPackageAsRoot(flstd::Utf8ToWide(package)), getuid() == 0);
    EXPECT_EQ(m_installed.size(), getuid() == 0 ? 1u : 0u);
}

}  // namespace
}  // namespace flhelper
