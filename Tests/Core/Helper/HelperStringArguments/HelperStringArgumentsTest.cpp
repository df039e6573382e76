#include <gtest/gtest.h>
#include <json/value.h>

#include <set>
#include <string>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Support/CoreRuntime.h"

namespace flhelper {
namespace {

using B = flbranding::FLBranding;
using S = SettingsDomainDefinitions;

class HelperStringArgumentsTest : public fltest::CoreRuntime {};

TEST_F(HelperStringArgumentsTest, AFreshSetHoldsTheProductsPathsAndNames) {
    const HelperStringArguments args = HelperStringArguments::stringArguments();
    EXPECT_EQ(args.appFullPath(), "/Applications/Ferrolink.app");
    EXPECT_EQ(args.hostAppFullPath(), "/Applications/FerrolinkHost.app");
    EXPECT_EQ(args.appFullPath(true), "/Applications/FerrolinkHost.app");
    EXPECT_EQ(args.appFullPath(false), "/Applications/Ferrolink.app");
    EXPECT_EQ(args.installerIdentifier(true), B::installerHostIdentifier());
    EXPECT_EQ(args.installerIdentifier(false), B::installerIdentifier());
    EXPECT_EQ(args.remotePrintingInstallPkgName(), "RemotePrintingPackage.pkg");
    EXPECT_EQ(args.remotePrintingPPDPath(), "/etc/cups/ppd/FLPDF.ppd");
    EXPECT_EQ(args.remotePrintingFilterPath(), "/usr/libexec/cups/filter/pdftoferrolink");
    EXPECT_EQ(args.remotePrintingPrinterIconPath(), "/Library/Printers/Icons/Ferrolink.icns");
    EXPECT_EQ(args, HelperStringArguments());
}

// The properties whose names differ from the source they are filled from, where a mix-up is easy.
TEST_F(HelperStringArgumentsTest, RenamedPropertiesComeFromTheirSources) {
    const HelperStringArguments args = HelperStringArguments::stringArguments();
    struct Row {
        const char* property;
        std::string value;
        std::string source;
    };
    const Row rows[] = {
        {"settingsPath", args.settingsPath(), S::settingsPath()},
        {"legacySettingsFL9PListFileName", args.legacySettingsFL9PListFileName(),
         S::settingsPListLegacyFL9FileName()},
        {"legacySettingsFL9PListMachineFileName", args.legacySettingsFL9PListMachineFileName(),
         S::settingsPListLegacyFL9MachineFileName()},
        {"legacySettingsFL10PListFileName", args.legacySettingsFL10PListFileName(),
         S::settingsPListLegacyFL10FileName()},
        {"legacySettingsFL10PListMachineFileName", args.legacySettingsFL10PListMachineFileName(),
         S::settingsPListLegacyFL10MachineFileName()},
        {"settingsPListFileDefaultHostName", args.settingsPListFileDefaultHostName(),
         S::settingsPListFileDefaultHostName()},
        {"executableNameGUI", args.executableNameGUI(), B::guiName()},
        {"executableNameGUIHost", args.executableNameGUIHost(), B::guiHostName()},
        {"executableNameService", args.executableNameService(), B::serviceName()},
        {"executablePathDesktop", args.executablePathDesktop(), B::executablePathDesktop()},
        {"executablePathBlessedHelper", args.executablePathBlessedHelper(), B::blessedHelperJobPath()},
        {"executablePathScriptExecutionHelper", args.executablePathScriptExecutionHelper(),
         B::scriptExecutionHelperJobPath()},
        {"launchPListPathDesktop", args.launchPListPathDesktop(), B::launchPListPathDesktop()},
        {"launchPListLabelService", args.launchPListLabelService(), B::launchPListLabelService()},
        {"remotePrintingDatabasePath", args.remotePrintingDatabasePath(), B::remotePrintingDatabasePath()},
        {"scriptExecutionHelperRunScriptAsAdminRightName",
         args.scriptExecutionHelperRunScriptAsAdminRightName(),
         B::scriptExecutionHelperRunScriptAsAdminRightName()},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(row.value.empty()) << row.property;
        EXPECT_EQ(row.value, row.source) << row.property;
    }
}

TEST_F(HelperStringArgumentsTest, TheArchiveRoundTripsAndNamesEveryProperty) {
    HelperStringArguments args = HelperStringArguments::stringArguments();
    args.setRemotePrintingPPDPath("/etc/cups/ppd/\"quoted\" \\ \xC3\xA9\xE2\x82\xAC.ppd");
    args.setSettingsPath("");
    const std::string archive = args.encode();
    EXPECT_EQ(archive.find('\n'), std::string::npos);

    const std::optional<HelperStringArguments> decoded = HelperStringArguments::decode(archive);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, args);

    Json::Value root;
    ASSERT_TRUE(JsonHelper::ReadFromString(archive, root));
    std::set<std::string> keys;
    for (const auto& property : HelperStringArguments::Properties()) {
        keys.insert(property.key);
        ASSERT_TRUE(root.isMember(property.key)) << property.key;
        EXPECT_EQ(root[property.key].asString(), args.*property.member) << property.key;
    }
    EXPECT_EQ(keys.size(), HelperStringArguments::kPropertyCount);
    EXPECT_EQ(root.size(), HelperStringArguments::kPropertyCount);
}

TEST_F(HelperStringArgumentsTest, AMissingKeyDecodesAsEmptyNotAsTheLocalDefault) {
    const HelperStringArguments args = HelperStringArguments::stringArguments();
    Json::Value root;
    ASSERT_TRUE(JsonHelper::ReadFromString(args.encode(), root));
    root.removeMember("appFullPath");
    root.removeMember("launchPListPathService");
    root["someFutureKey"] = "ignored";
    root["anotherUnknown"] = 17;

    const std::optional<HelperStringArguments> decoded =
        HelperStringArguments::decode(JsonHelper::WriteToString(root));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->appFullPath(), "");
    EXPECT_EQ(decoded->launchPListPathService(), "");
    EXPECT_EQ(decoded->hostAppFullPath(), args.hostAppFullPath());
    EXPECT_EQ(decoded->remotePrintingPPDPath(), args.remotePrintingPPDPath());

    const std::optional<HelperStringArguments> empty = HelperStringArguments::decode("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, HelperStringArguments::Empty());
    EXPECT_EQ(empty->remotePrintingPPDPath(), "");
}

TEST_F(HelperStringArgumentsTest, MalformedArchivesAreRefusedWithAReason) {
    const std::string oversized =
        "{\"appFullPath\":\"" + std::string(HelperStringArguments::kMaxArchiveSize, 'a') + "\"}";
    struct Case {
        const char* name;
        std::string archive;
    };
    const Case cases[] = {
        {"empty text", ""},
        {"not JSON", "appFullPath=/x"},
        {"an array", "[\"/Applications/Ferrolink.app\"]"},
        {"a string", "\"x\""},
        {"a number for a property", "{\"appFullPath\":5}"},
        {"null for a property", "{\"appFullPath\":null}"},
        {"an object for a property", "{\"settingsPath\":{\"a\":\"b\"}}"},
        {"a duplicate key", "{\"appFullPath\":\"/a\",\"appFullPath\":\"/b\"}"},
        {"trailing text", "{\"appFullPath\":\"/a\"} {}"},
        {"invalid UTF-8", "{\"appFullPath\":\"\xC0\xAF\"}"},
        {"larger than the cap", oversized},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HelperStringArguments::decode(c.archive, &error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST_F(HelperStringArgumentsTest, ACopyIsEqualAndIndependent) {
    const HelperStringArguments original = HelperStringArguments::stringArguments();
    HelperStringArguments copy = original.copy();
    EXPECT_EQ(copy, original);
    copy.setAppFullPath("/Applications/Other.app");
    copy.setLaunchPListLabelGUI("changed");
    EXPECT_EQ(original.appFullPath(), "/Applications/Ferrolink.app");
    EXPECT_EQ(original.launchPListLabelGUI(), B::launchPListLabelGUI());
    EXPECT_NE(copy, original);
}

TEST_F(HelperStringArgumentsTest, NonnullStringTurnsNoneIntoEmpty) {
    const std::string text = "x";
    EXPECT_EQ(HelperStringArguments::nonnullString(&text), "x");
    EXPECT_EQ(HelperStringArguments::nonnullString(nullptr), "");
}

}  // namespace
}  // namespace flhelper
