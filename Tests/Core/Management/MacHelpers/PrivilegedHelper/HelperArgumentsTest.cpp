#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArgumentFlags.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"
#include "Support/CoreRuntime.h"

namespace {

using flmachelpers::HelperArgumentFlags;
using flmachelpers::HelperArguments;
using flmachelpers::TestMasterConfiguration;

class HelperArgumentsTest : public fltest::CoreRuntime {};

HelperArguments WithoutPaths() {
    HelperArguments arguments;
    arguments.appPath.clear();
    arguments.processLockName.clear();
    return arguments;
}

TEST_F(HelperArgumentsTest, DefaultsComeFromTheBranding) {
    const HelperArguments arguments;
    const auto strings = flhelper::HelperStringArguments::stringArguments();
    EXPECT_EQ(arguments.stringArguments, strings);
    EXPECT_EQ(arguments.appPath, strings.appFullPath(false));
    EXPECT_EQ(arguments.processLockName, flbranding::FLBranding::processLockName());
    EXPECT_FALSE(arguments.bundlePath.has_value());
    EXPECT_FALSE(arguments.testMasterConfig.has_value());
    EXPECT_FALSE(arguments.waitForServiceTermination);
}

TEST_F(HelperArgumentsTest, CommandLineWithEveryFlagNoAndNoPathsHas28Elements) {
    const std::vector<std::string> expected = {"-DeleteOverrides",
                                               "NO",
                                               "-LoadDaemon",
                                               "NO",
                                               "-StartApp",
                                               "NO",
                                               "-WaitForGuiTermination",
                                               "NO",
                                               "-WaitForServiceTermination",
                                               "NO",
                                               "-Uninstall",
                                               "NO",
                                               "-DeletePreferences",
                                               "NO",
                                               "-IsHost",
                                               "NO",
                                               "-AddAuthPluginMechanism",
                                               "NO",
                                               "-RemoveAuthPluginMechanism",
                                               "NO",
                                               "-DeleteAuthPlugin",
                                               "NO",
                                               "-ConfigureTestMaster",
                                               "NO",
                                               "-InstallRemotePrinting",
                                               "NO",
                                               "-UninstallRemotePrinting",
                                               "NO"};
    EXPECT_EQ(WithoutPaths().argumentsAsArray(), expected);
}

TEST_F(HelperArgumentsTest, CommandLineWithPathsAndPropertyListsHas36Elements) {
    HelperArguments arguments = WithoutPaths();
    arguments.appPath = "/opt/Ferrolink App";
    arguments.bundlePath = "/opt/bundle";
    arguments.processLockName = ".lock";
    arguments.updateLaunchPropertyLists = true;
    arguments.launchPropertyListValue = true;
    arguments.waitForServiceTermination = true;
    arguments.host = true;

    const std::vector<std::string> line = arguments.argumentsAsArray();
    ASSERT_EQ(line.size(), 36u);
    EXPECT_EQ(line[9], "YES");   // WaitForServiceTermination: the command line carries it
    EXPECT_EQ(line[15], "YES");  // IsHost
    const std::vector<std::string> tail(line.begin() + 28, line.end());
    const std::vector<std::string> expected = {
        "-AppPath",  "\"/opt/Ferrolink App\"", "-BundlePath", "\"/opt/bundle\"", "-ProcessLockName",
        "\".lock\"", "-SetPropertyList",       "YES"};
    EXPECT_EQ(tail, expected);

    arguments.launchPropertyListValue = false;
    EXPECT_EQ(arguments.argumentsAsArray().back(), "NO");
    arguments.updateLaunchPropertyLists = false;
    EXPECT_EQ(arguments.argumentsAsArray().size(), 34u);
}

HelperArguments Everything() {
    HelperArguments arguments;
    arguments.appPath = "/opt/app";
    arguments.processLockName = ".x.lock";
    arguments.bundlePath = "/opt";
    arguments.deleteOverrides = true;
    arguments.updateLaunchPropertyLists = true;
    arguments.loadDaemon = true;
    arguments.waitForGuiTermination = true;
    arguments.waitForServiceTermination = true;
    arguments.host = true;
    arguments.removeAuthPluginMechanism = true;
    arguments.configureTestMaster = true;
    arguments.uninstallRemotePrinting = true;
    arguments.testMasterConfig = TestMasterConfiguration{"keepalive.test", std::nullopt};
    arguments.stringArguments->setSettingsPath("/custom/");
    return arguments;
}

TEST_F(HelperArgumentsTest, TheArchiveRoundTripsWithoutWaitForServiceTermination) {
    const HelperArguments original = Everything();
    const std::string archive = original.encode();
    EXPECT_EQ(archive.find("waitForServiceTermination"), std::string::npos);
    EXPECT_NE(archive.find("\"isHost\":true"), std::string::npos);

    const auto decoded = HelperArguments::decode(archive);
    ASSERT_TRUE(decoded.has_value());
    HelperArguments expected = original;
    expected.waitForServiceTermination = false;
    EXPECT_EQ(*decoded, expected);
    // Copies keep it.
    EXPECT_TRUE(original.copy().waitForServiceTermination);
}

TEST_F(HelperArgumentsTest, DecodingRefusesIncompleteOrMalformedArchives) {
    Json::Value good = Everything().encodeValue();
    struct Case {
        const char* name;
        std::string archive;
    };
    auto without = [&good](const char* key) {
        Json::Value archive = good;
        archive.removeMember(key);
        return JsonHelper::WriteToString(archive);
    };
    auto with = [&good](const char* key, const Json::Value& value) {
        Json::Value archive = good;
        archive[key] = value;
        return JsonHelper::WriteToString(archive);
    };
    const std::vector<Case> cases = {
        {"no bundle path", without("bundlePath")},
        {"null bundle path", with("bundlePath", Json::Value())},
        {"no lock name", without("processLockName")},
        {"no string arguments", without("stringArguments")},
        {"string arguments not an object", with("stringArguments", "x")},
        {"flag not a boolean", with("loadDaemon", 1)},
        {"malformed configuration", with("testMasterConfig", Json::Value(Json::arrayValue))},
        {"no object", "[]"},
        {"no JSON", "{"},
        {"too large", std::string(HelperArguments::kMaxArchiveSize + 1, ' ')},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HelperArguments::decode(c.archive, &error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // What may be left out: a flag (NO), the application path (""), the configuration (none).
    Json::Value sparse = good;
    sparse.removeMember("loadDaemon");
    sparse.removeMember("appPath");
    sparse.removeMember("testMasterConfig");
    const auto decoded = HelperArguments::decodeValue(sparse);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->loadDaemon);
    EXPECT_EQ(decoded->appPath, "");
    EXPECT_FALSE(decoded->testMasterConfig.has_value());
}

TEST_F(HelperArgumentsTest, MakeHelperArgumentsSetsEachFlagFromItsOwnField) {
    using FlagField = bool HelperArgumentFlags::*;
    using ArgumentField = bool HelperArguments::*;
    const std::vector<std::pair<FlagField, ArgumentField>> fields = {
        {&HelperArgumentFlags::deleteOverrides, &HelperArguments::deleteOverrides},
        {&HelperArgumentFlags::updateLaunchPropertyLists, &HelperArguments::updateLaunchPropertyLists},
        {&HelperArgumentFlags::launchPropertyListValue, &HelperArguments::launchPropertyListValue},
        {&HelperArgumentFlags::loadDaemon, &HelperArguments::loadDaemon},
        {&HelperArgumentFlags::startAppAsProcess, &HelperArguments::startAppAsProcess},
        {&HelperArgumentFlags::waitForGuiTermination, &HelperArguments::waitForGuiTermination},
        {&HelperArgumentFlags::waitForServiceTermination, &HelperArguments::waitForServiceTermination},
        {&HelperArgumentFlags::uninstall, &HelperArguments::uninstall},
        {&HelperArgumentFlags::deletePreferences, &HelperArguments::deletePreferences},
        {&HelperArgumentFlags::host, &HelperArguments::host},
        {&HelperArgumentFlags::addAuthPluginMechanism, &HelperArguments::addAuthPluginMechanism},
        {&HelperArgumentFlags::removeAuthPluginMechanism, &HelperArguments::removeAuthPluginMechanism},
        {&HelperArgumentFlags::deleteAuthPlugin, &HelperArguments::deleteAuthPlugin},
        {&HelperArgumentFlags::configureTestMaster, &HelperArguments::configureTestMaster},
        {&HelperArgumentFlags::installRemotePrinting, &HelperArguments::installRemotePrinting},
        {&HelperArgumentFlags::uninstallRemotePrinting, &HelperArguments::uninstallRemotePrinting},
    };
    for (std::size_t set = 0; set < fields.size(); ++set) {
        HelperArgumentFlags flags;
        flags.*fields[set].first = true;
        const HelperArguments arguments = flmachelpers::MakeHelperArguments(flags);
        for (std::size_t index = 0; index < fields.size(); ++index) {
            EXPECT_EQ(arguments.*fields[index].second, index == set) << set << " " << index;
        }
        EXPECT_EQ(arguments.processLockName, flbranding::FLBranding::processLockName());
    }
}

}  // namespace
