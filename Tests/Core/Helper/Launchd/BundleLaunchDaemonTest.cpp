#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Core/Helper/Launchd/BundleLaunchDaemon.h"
#include "LaunchdFixture.h"
#include "Platform/PropertyList/PropertyListWriter.h"
#include "Support/LogCapture.h"

namespace flhelper {
namespace {

using flplatform::PropertyListValue;

class BundleLaunchDaemonTest : public fltest::LaunchdFixture {
protected:
    static std::vector<std::string> Strings(const PropertyListValue& list, const char* key) {
        const PropertyListValue* value = list.Find(key);
        if (value == nullptr) return {"<missing>"};
        bool ok = false;
        std::vector<std::string> items = value->StringItems(&ok);
        return ok ? items : std::vector<std::string>{"<not strings>"};
    }
    static std::string Text(const PropertyListValue& list, const char* key) {
        const PropertyListValue* value = list.Find(key);
        return value != nullptr && value->IsString() ? *value->AsString() : "<missing>";
    }
    static void ExpectCommonPart(const PropertyListValue& list, bool disabled) {
        for (const char* key : {"KeepAlive", "RunAtLoad"}) {
            ASSERT_NE(list.Find(key), nullptr) << key;
            ASSERT_TRUE(list.Find(key)->IsBool()) << key;
            EXPECT_TRUE(*list.Find(key)->AsBool()) << key;
        }
        ASSERT_NE(list.Find("Disabled"), nullptr);
        ASSERT_TRUE(list.Find("Disabled")->IsBool());
        EXPECT_EQ(*list.Find("Disabled")->AsBool(), disabled);
    }
    std::string ExpectedXml(const std::optional<PropertyListValue>& list) const {
        return list ? flplatform::PropertyListWriter::ToXml(*list).value_or("<unwritable>") : "<no list>";
    }
};

TEST_F(BundleLaunchDaemonTest, DesktopAgentRunsTheDesktopProgramAsAgentOfItsModule) {
    for (const bool isHost : {false, true}) {
        for (const bool disabled : {false, true}) {
            SCOPED_TRACE(testing::Message() << "isHost " << isHost << " disabled " << disabled);
            const auto list = BundleLaunchDaemon::desktopLaunchdPropertyList(disabled, isHost, m_args);
            ASSERT_TRUE(list.has_value());
            const std::string exe = Executable(m_args.executablePathDesktop());
            EXPECT_EQ(
                Strings(*list, "ProgramArguments"),
                (std::vector<std::string>{exe, "-RunAsAgent", "YES", "-Module", isHost ? "Host" : "Full"}));
            EXPECT_EQ(Strings(*list, "LimitLoadToSessionType"),
                      (std::vector<std::string>{"Aqua", "LoginWindow"}));
            EXPECT_EQ(Text(*list, "ProcessType"), "Interactive");
            EXPECT_EQ(Text(*list, "Label"), m_args.launchPListLabelDesktop());
            EXPECT_EQ(Text(*list, "WorkingDirectory"), m_bundle.Path());
            ExpectCommonPart(*list, disabled);
        }
    }
}

TEST_F(BundleLaunchDaemonTest, GuiAgentRunsTheGuiProgramInTheAquaSessionOnly) {
    for (const bool isHost : {false, true}) {
        SCOPED_TRACE(isHost);
        const auto list = BundleLaunchDaemon::guiLaunchdPropertyList(true, isHost, m_args);
        ASSERT_TRUE(list.has_value());
        const std::string exe =
            Executable(isHost ? m_args.executableNameGUIHost() : m_args.executableNameGUI());
        EXPECT_EQ(Strings(*list, "ProgramArguments"), (std::vector<std::string>{exe, "-RunAsAgent", "YES"}));
        EXPECT_EQ(Strings(*list, "LimitLoadToSessionType"), (std::vector<std::string>{"Aqua"}));
        EXPECT_EQ(Text(*list, "Label"), m_args.launchPListLabelGUI());
        EXPECT_EQ(Text(*list, "WorkingDirectory"), m_bundle.Path());
        EXPECT_EQ(list->Find("ProcessType"), nullptr);
        ExpectCommonPart(*list, true);
    }
}

TEST_F(BundleLaunchDaemonTest, DaemonRunsTheServiceOfItsModule) {
    for (const bool isHost : {false, true}) {
        SCOPED_TRACE(isHost);
        const auto list = BundleLaunchDaemon::daemonLaunchdPropertyList(false, isHost, m_args);
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(Strings(*list, "ProgramArguments"),
                  (std::vector<std::string>{Executable(m_args.executableNameService()), "-Module",
                                            isHost ? "Host" : "Full"}));
        EXPECT_EQ(Text(*list, "Label"), m_args.launchPListLabelService());
        EXPECT_EQ(Text(*list, "WorkingDirectory"), m_bundle.Path());
        EXPECT_EQ(list->Find("LimitLoadToSessionType"), nullptr);
        ExpectCommonPart(*list, false);
    }
}

TEST_F(BundleLaunchDaemonTest, TheDesktopProgramOfTheMeetingBrandLiesInASubfolder) {
    HelperStringArguments args = m_args;
    args.setExecutablePathDesktop("Helpers/Gathra_Desktop");
    AddExecutable("Helpers/Gathra_Desktop");
    const auto list = BundleLaunchDaemon::desktopLaunchdPropertyList(false, false, args);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(Strings(*list, "ProgramArguments").front(), m_bundle.Path() + "/Helpers/Gathra_Desktop");
    EXPECT_EQ(Text(*list, "WorkingDirectory"), m_bundle.Path() + "/Helpers");
}

TEST_F(BundleLaunchDaemonTest, WritesTheThreeListsWithLaunchdRights) {
    ASSERT_TRUE(BundleLaunchDaemon::writeLaunchDaemonPropertyLists(false, true, m_args));
    const struct {
        std::string path;
        std::optional<PropertyListValue> list;
    } jobs[] = {
        {m_args.launchPListPathService(), BundleLaunchDaemon::daemonLaunchdPropertyList(false, true, m_args)},
        {m_args.launchPListPathDesktop(),
         BundleLaunchDaemon::desktopLaunchdPropertyList(false, true, m_args)},
        {m_args.launchPListPathGUI(), BundleLaunchDaemon::guiLaunchdPropertyList(false, true, m_args)},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.path);
        const std::string file = Rooted(job.path);
        EXPECT_EQ(ReadFile(file), ExpectedXml(job.list));
        const struct stat info = LinkStat(file);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0755u);
        EXPECT_EQ(info.st_uid, getuid());
        EXPECT_EQ(info.st_gid, getgid());
    }
    // Nothing else (no temporary file) is left in the job folders.
    std::size_t files = 0;
    for (const char* folder : {"/Library/LaunchAgents", "/Library/LaunchDaemons"}) {
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Rooted(folder)))
            ++files;
    }
    EXPECT_EQ(files, 3u);
}

TEST_F(BundleLaunchDaemonTest, AJobWithoutItsExecutableIsSkippedAndLogged) {
    struct Case {
        std::string executable;
        std::string listPath;
        std::string line;
    };
    const Case cases[] = {
        {m_args.executablePathDesktop(), m_args.launchPListPathDesktop(),
         "-[NSBundle(LaunchDaemon) desktopLaunchdPropertyList:isHost:stringArguments:]: desktopPath not "
         "found"},
        {m_args.executableNameGUI(), m_args.launchPListPathGUI(),
         "-[NSBundle(LaunchDaemon) guiLaunchdPropertyList:isHost:stringArguments:]: mainAppPath not found"},
        {m_args.executableNameService(), m_args.launchPListPathService(),
         "-[NSBundle(LaunchDaemon) daemonLaunchdPropertyList:isHost:stringArguments:]: daemonPath not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listPath);
        for (const char* folder : {"/Library/LaunchAgents", "/Library/LaunchDaemons"}) {
            for (const auto& entry : std::filesystem::directory_iterator(Rooted(folder))) {
                std::filesystem::remove(entry.path());
            }
        }
        RemoveExecutable(c.executable);
        fltest::LogCapture log;
        EXPECT_TRUE(BundleLaunchDaemon::writeLaunchDaemonPropertyLists(false, false, m_args));
        EXPECT_FALSE(std::filesystem::exists(Rooted(c.listPath)));
        const auto records = log.RecordsWith(c.line);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].marker, "!! ");
        // The other two jobs are still written.
        for (const std::string& other : {m_args.launchPListPathDesktop(), m_args.launchPListPathGUI(),
                                         m_args.launchPListPathService()}) {
            if (other != c.listPath) {
                EXPECT_TRUE(std::filesystem::exists(Rooted(other))) << other;
            }
        }
        AddExecutable(c.executable);
    }
    // The one for the desktop program, checked on its own as well.
    RemoveExecutable(m_args.executablePathDesktop());
    EXPECT_FALSE(BundleLaunchDaemon::desktopLaunchdPropertyList(false, false, m_args).has_value());
}

TEST_F(BundleLaunchDaemonTest, AListThatCannotBeWrittenAnswersNo) {
    const std::string daemons = Rooted("/Library/LaunchDaemons");
    const std::string agents = Rooted("/Library/LaunchAgents");
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> repair;
    };
    const Case cases[] = {
        {"the folder is missing", [&] { std::filesystem::remove_all(daemons); },
         [&] { std::filesystem::create_directories(daemons); }},
        {"a file stands where the folder should be",
         [&] {
             std::filesystem::remove_all(daemons);
             std::ofstream(daemons) << "not a folder";
         },
         [&] {
             std::filesystem::remove(daemons);
             std::filesystem::create_directories(daemons);
         }},
        {"a folder stands where the list should be",
         [&] {
             std::filesystem::remove(Rooted(m_args.launchPListPathGUI()));
             std::filesystem::create_directories(Rooted(m_args.launchPListPathGUI()) + "/inside");
         },
         [&] { std::filesystem::remove_all(Rooted(m_args.launchPListPathGUI())); }},
        {"the folder is read-only (for a process that is not root)",
         [&] {
             std::filesystem::permissions(
                 agents, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         [&] { std::filesystem::permissions(agents, std::filesystem::perms::owner_all); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        const bool expected = std::string(c.name).find("read-only") != std::string::npos && geteuid() == 0;
        EXPECT_EQ(BundleLaunchDaemon::writeLaunchDaemonPropertyLists(false, false, m_args), expected);
        c.repair();
    }
    // Once repaired, every list is written again.
    EXPECT_TRUE(BundleLaunchDaemon::writeLaunchDaemonPropertyLists(false, false, m_args));
}

TEST_F(BundleLaunchDaemonTest, ListsOutsideTheProductsFoldersAreRefused) {
    std::filesystem::create_directories(Rooted("/etc"));
    for (const std::string& path :
         {std::string("/etc/evil.plist"), std::string("/Library/LaunchDaemons/../x.plist"),
          std::string("Library/LaunchDaemons/x.plist"), std::string("/Library/LaunchDaemons/"),
          std::string("/Library/LaunchDaemons//x.plist")}) {
        SCOPED_TRACE(path);
        HelperStringArguments args = m_args;
        args.setLaunchPListPathService(path);
        EXPECT_FALSE(BundleLaunchDaemon::writeLaunchDaemonPropertyLists(false, false, args));
    }
    EXPECT_FALSE(std::filesystem::exists(Rooted("/etc/evil.plist")));
    EXPECT_FALSE(std::filesystem::exists(Rooted("/Library/x.plist")));
}

TEST_F(BundleLaunchDaemonTest, ALinkAtATargetPathIsReplacedNotFollowed) {
    const std::string victim = m_outside.Path() + "/victim";
    std::ofstream(victim) << "precious";
    std::filesystem::permissions(victim,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string target = Rooted(m_args.launchPListPathService());
    std::filesystem::create_symlink(victim, target);

    // Re-owning the list by its name does not touch the link's target.
    EXPECT_FALSE(BundleLaunchDaemon::setLaunchPlistRightsForFile(m_args.launchPListPathService()));
    EXPECT_EQ(LinkStat(victim).st_mode & 07777, 0600u);

    ASSERT_TRUE(BundleLaunchDaemon::writeLaunchDaemonPropertyLists(false, false, m_args));
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(LinkStat(victim).st_mode & 07777, 0600u);
    EXPECT_TRUE(S_ISREG(LinkStat(target).st_mode));
    EXPECT_EQ(ReadFile(target),
              ExpectedXml(BundleLaunchDaemon::daemonLaunchdPropertyList(false, false, m_args)));
}

TEST_F(BundleLaunchDaemonTest, ALinkedFolderIsNotEntered) {
    const std::string daemons = Rooted("/Library/LaunchDaemons");
    std::filesystem::remove_all(daemons);
    std::filesystem::create_directory_symlink(m_outside.Path(), daemons);
    EXPECT_FALSE(BundleLaunchDaemon::writeLaunchDaemonPropertyLists(false, false, m_args));
    EXPECT_TRUE(std::filesystem::is_empty(m_outside.Path()));
}

TEST_F(BundleLaunchDaemonTest, RightsAreSetOnlyOnAnExistingRegularFileThatIsNotLocked) {
    const std::string list = m_args.launchPListPathDesktop();
    EXPECT_FALSE(BundleLaunchDaemon::setLaunchPlistRightsForFile(list));  // missing

    std::ofstream(Rooted(list)) << "x";
    std::filesystem::permissions(Rooted(list),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        const int fd = open(Rooted(list).c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        EXPECT_FALSE(BundleLaunchDaemon::setLaunchPlistRightsForFile(list));
        EXPECT_EQ(LinkStat(Rooted(list)).st_mode & 07777, 0600u);
        close(fd);
    }
    EXPECT_TRUE(BundleLaunchDaemon::setLaunchPlistRightsForFile(list));
    EXPECT_EQ(LinkStat(Rooted(list)).st_mode & 07777, 0755u);

    std::ofstream(m_outside.Path() + "/elsewhere.plist") << "x";
    EXPECT_FALSE(BundleLaunchDaemon::setLaunchPlistRightsForFile(m_outside.Path() + "/elsewhere.plist"));
}

}  // namespace
}  // namespace flhelper
