#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/BlessedHelper.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/LaunchPrivilegedHelper.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/NSTaskHelper.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/SystemHelperInstaller.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/UnixSocketHelperClient.h"
#include "Peers/FakePrivilegedHelper.h"
#include "Platform/Process/CommandRunner.h"
#include "Platform/Process/MainBundle.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flmachelpers::BlessedHelper;
using flmachelpers::HelperArguments;
using flmachelpers::IHelperInstaller;
using flmachelpers::UnixSocketHelperClient;
using flplatform::CommandRunner;
using fltest::FakePrivilegedHelper;

// Records what was asked of it; every step succeeds unless told otherwise.
class RecordingInstaller : public IHelperInstaller {
public:
    int createAuthorization() override {
        calls.push_back("createAuthorization");
        return authorizationStatus;
    }
    bool removeHelper(const std::string& jobLabel, Error& error) override {
        calls.push_back("removeHelper " + jobLabel);
        error = Error{"test", 1};
        return removeSucceeds;
    }
    bool blessHelper(const std::string& jobLabel, Error& error) override {
        calls.push_back("blessHelper " + jobLabel);
        error = Error{"test", 2};
        return blessSucceeds;
    }
    void freeAuthorization() override { calls.push_back("freeAuthorization"); }

    std::vector<std::string> calls;
    int authorizationStatus = 0;
    bool removeSucceeds = true;
    bool blessSucceeds = true;
};

class BlessedHelperTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        std::filesystem::create_directories(flplatform::Paths::MachineConfigurationDirectory());
        std::filesystem::create_directories(Home() + "/Bundle Folder");
        flplatform::MainBundle::SetBundlePathForTests(Home() + "/Bundle Folder");
        // The fake helper runs as the test's user, not as root.
        UnixSocketHelperClient::SetTrustedUidForTests(static_cast<uint32_t>(::geteuid()));
        CommandRunner::SetHookForTests([this](const CommandRunner::Invocation& invocation) {
            started.push_back(invocation);
            return CommandRunner::Outcome{true, std::nullopt};
        });
    }
    void TearDown() override {
        CommandRunner::ResetForTests();
        UnixSocketHelperClient::SetTrustedUidForTests(std::nullopt);
        CoreRuntime::TearDown();
    }

    std::string JobLabel() const { return flbranding::FLBranding::blessedHelperJobName(); }

    std::unique_ptr<FakePrivilegedHelper> StartHelper(std::optional<std::string> version) {
        auto helper = std::make_unique<FakePrivilegedHelper>(UnixSocketHelperClient::SocketPath(JobLabel()));
        helper->SetVersion(std::move(version));
        return helper;
    }

    BlessedHelper WithInstaller() {
        return BlessedHelper(
            [](const std::string& label) -> std::shared_ptr<flmachelpers::IPrivilegedHelperClient> {
                return UnixSocketHelperClient::Connect(label);
            },
            installer);
    }

    std::shared_ptr<RecordingInstaller> installer = std::make_shared<RecordingInstaller>();
    std::vector<CommandRunner::Invocation> started;
};

TEST_F(BlessedHelperTest, AFittingHelperIsUsedWithoutInstallation) {
    fltest::LogCapture log;
    auto fake = StartHelper(BlessedHelper::ownVersion());
    EXPECT_NE(WithInstaller().helper(), nullptr);
    EXPECT_TRUE(installer->calls.empty());
    const auto calls = fake->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "version");
    EXPECT_EQ(calls[1].method, "needsUpdate:helperName:");
    EXPECT_EQ(calls[1].request["bundleURL"].asString(), "file://" + Home() + "/Bundle%20Folder/");
    EXPECT_EQ(calls[1].request["helperName"].asString(), JobLabel());
    const std::string own = BlessedHelper::ownVersion();
    EXPECT_TRUE(
        log.Contains(flstd::Utf8ToWide("Installed helper version: " + own + "; own bundle version: " + own)));
}

TEST_F(BlessedHelperTest, AnOutdatedOrMissingHelperIsRemovedAndInstalledAgain) {
    struct Case {
        const char* name;
        std::optional<std::string> version;  // none: no helper listens
        bool needsUpdate;
        bool reachable;
    };
    const std::vector<Case> cases = {
        {"other version", std::string("1.0.0"), false, true},
        {"no version", std::nullopt, false, true},
        {"update needed", BlessedHelper::ownVersion(), true, true},
    };
    const std::vector<std::string> installation = {"createAuthorization", "removeHelper " + JobLabel(),
                                                   "blessHelper " + JobLabel(), "freeAuthorization"};
    for (const Case& c : cases) {
        installer->calls.clear();
        auto fake = StartHelper(c.version);
        fake->SetNeedsUpdate(c.needsUpdate);
        const auto helper = WithInstaller().helper();
        ASSERT_NE(helper, nullptr) << c.name;
        EXPECT_EQ(installer->calls, installation) << c.name;
        // Asked before, reached again after the installation (the answer shows the peer took the connection).
        EXPECT_EQ(helper->version(), c.version) << c.name;
        EXPECT_EQ(fake->Connections(), 2) << c.name;
    }
    installer->calls.clear();
    EXPECT_EQ(WithInstaller().helper(), nullptr);
    EXPECT_EQ(installer->calls, installation);
}

TEST_F(BlessedHelperTest, InstallationFailuresAreLoggedAndARefusedAuthorizationStopsIt) {
    fltest::LogCapture log;
    installer->removeSucceeds = false;
    installer->blessSucceeds = false;
    EXPECT_EQ(WithInstaller().helper(), nullptr);
    EXPECT_TRUE(log.Contains(L"BlessedHelper: unable to remove old helper"));
    EXPECT_TRUE(log.Contains(L"BlessedHelper: test / 1"));
    EXPECT_TRUE(log.Contains(L"BlessedHelper: unable to bless helper"));
    EXPECT_TRUE(log.Contains(L"BlessedHelper: test / 2"));

    installer->calls.clear();
    installer->authorizationStatus = -60006;
    EXPECT_EQ(WithInstaller().helper(), nullptr);
    EXPECT_EQ(installer->calls, std::vector<std::string>{"createAuthorization"});
    EXPECT_TRUE(log.Contains(L"BlessedHelper: unable to create authorization -60006"));
}

TEST_F(BlessedHelperTest, TheSystemInstallerInstallsNothing) {
    fltest::LogCapture log;
    EXPECT_EQ(BlessedHelper().helper(), nullptr);
    EXPECT_TRUE(log.Contains(L"BlessedHelper: unable to bless helper"));
    EXPECT_TRUE(log.Contains(L"BlessedHelper: FLHelperInstaller / 45"));
}

TEST_F(BlessedHelperTest, AHelperRunByAnotherUserIsRefused) {
    fltest::LogCapture log;
    auto fake = StartHelper(BlessedHelper::ownVersion());
    UnixSocketHelperClient::SetTrustedUidForTests(static_cast<uint32_t>(::geteuid()) + 1);
    EXPECT_EQ(UnixSocketHelperClient::Connect(JobLabel()), nullptr);
    EXPECT_TRUE(log.Contains(L"refused the helper at"));
    EXPECT_TRUE(fake->Calls().empty());
    // Nothing is sent to it, not even the request.
    bool failed = false;
    EXPECT_FALSE(
        BlessedHelper().runBlessedHelperWithArguments(HelperArguments(), {}, [&failed] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(fake->Calls().empty());
    // In production only root is trusted.
    UnixSocketHelperClient::SetTrustedUidForTests(std::nullopt);
    if (::geteuid() != 0) {
        EXPECT_EQ(UnixSocketHelperClient::Connect(JobLabel()), nullptr);
    }
}

TEST_F(BlessedHelperTest, ARequestCarriesTheBundlePathButNeverWaitForServiceTermination) {
    auto fake = StartHelper(BlessedHelper::ownVersion());
    HelperArguments arguments;
    arguments.waitForServiceTermination = true;
    arguments.loadDaemon = true;
    int succeeded = 0;
    int failed = 0;
    EXPECT_TRUE(WithInstaller().runBlessedHelperWithArguments(
        arguments, [&] { ++succeeded; }, [&] { ++failed; }));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    const auto calls = fake->Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].method, "runWithArguments:helperName:");
    EXPECT_EQ(calls[3].method, "terminate");
    const Json::Value& sent = calls[2].request["arguments"];
    EXPECT_FALSE(sent.isMember("waitForServiceTermination"));
    EXPECT_EQ(sent["bundlePath"].asString(), Home() + "/Bundle Folder");
    EXPECT_TRUE(sent["loadDaemon"].asBool());
    const auto decoded = HelperArguments::decodeValue(sent);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->waitForServiceTermination);

    fake->SetRunResult(false);
    EXPECT_FALSE(WithInstaller().runBlessedHelperWithArguments(
        arguments, [&] { ++succeeded; }, [&] { ++failed; }));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(BlessedHelperTest, AHelperThatHangsUpCountsAsNone) {
    fltest::LogCapture log;
    auto fake = StartHelper(BlessedHelper::ownVersion());
    fake->SetHangUpWithoutAnswer(true);
    bool failed = false;
    EXPECT_FALSE(
        WithInstaller().runBlessedHelperWithArguments(HelperArguments(), {}, [&failed] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.Contains(L"UnixSocketHelperClient: version failed"));
}

TEST_F(BlessedHelperTest, LaunchPrivilegedHelperReportsTheHelpersAnswer) {
    {
        auto fake = StartHelper(BlessedHelper::ownVersion());
        bool succeeded = false;
        EXPECT_TRUE(flmachelpers::NSTaskHelper::launchPrivilegedHelperWithArguments(
            HelperArguments(), [&succeeded] { succeeded = true; }));
        EXPECT_TRUE(succeeded);
        EXPECT_TRUE(flmachelpers::LaunchPrivilegedHelper(HelperArguments(), true));
        EXPECT_TRUE(started.empty());  // loading the user's launch agents starts nothing here
    }
    bool failed = false;
    EXPECT_FALSE(flmachelpers::NSTaskHelper::launchPrivilegedHelperWithArguments(
        HelperArguments(), {}, [&failed] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(flmachelpers::LaunchPrivilegedHelper(HelperArguments(), true));
    EXPECT_TRUE(started.empty());
}

TEST_F(BlessedHelperTest, LaunchHelperStartsTheBundlesHelperWithTheCommandLine) {
    fltest::LogCapture log;
    HelperArguments arguments;
    arguments.uninstall = true;
    const std::string folder = Home() + "/Bundle Folder";
    EXPECT_FALSE(flmachelpers::NSTaskHelper::launchHelperWithArguments(arguments));
    EXPECT_TRUE(log.Contains(flstd::Utf8ToWide("Helper not found on Path: " + folder + "/Helpers/Helper")));
    EXPECT_TRUE(started.empty());

    std::filesystem::create_directories(folder + "/Helpers");
    { std::ofstream(folder + "/Helpers/Helper") << "#!/bin/sh\n"; }
    EXPECT_TRUE(flmachelpers::NSTaskHelper::launchHelperWithArguments(arguments));
    ASSERT_EQ(started.size(), 1u);
    std::vector<std::string> expected{folder + "/Helpers/Helper"};
    const auto line = arguments.argumentsAsArray();
    expected.insert(expected.end(), line.begin(), line.end());
    EXPECT_EQ(started[0].argv, expected);
    EXPECT_FALSE(started[0].wait);
}

TEST_F(BlessedHelperTest, JobLabelsThatNameNoFileGetNoSocket) {
    for (const char* label : {"", ".", "..", "a/b"})
        EXPECT_EQ(UnixSocketHelperClient::SocketPath(label), "") << label;
    EXPECT_EQ(UnixSocketHelperClient::SocketPath("x.Helper"),
              flplatform::Paths::MachineConfigurationDirectory() + "/x.Helper.socket");
}

}  // namespace
