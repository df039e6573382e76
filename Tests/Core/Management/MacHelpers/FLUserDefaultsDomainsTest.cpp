#include <gtest/gtest.h>
#include <json/value.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Core/Management/MacHelpers/FLUserDefaultsDomains.h"
#include "Core/Management/MacHelpers/PlatformValues.h"
#include "Platform/Preferences/Preferences.h"
#include "Support/CoreRuntime.h"

namespace flmachelpers {
namespace {

using flplatform::Preferences;
using flplatform::PreferencesHost;
using flplatform::PreferencesUser;

class FLUserDefaultsDomainsTest : public fltest::CoreRuntime {
protected:
    static std::optional<Json::Value> Value(const std::string& domain, const std::string& key) {
        return Preferences::CopyValue(key, domain, PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    }
    static void Set(const std::string& domain, const std::string& key, const Json::Value& value) {
        Preferences::SetValue(key, value, domain, PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
        Preferences::Synchronize(domain, PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    }
    std::string ImportFile(const std::string& name, const std::string& content) {
        const std::string folder = FLUserDefaultsDomains::applicationSupportPath();
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/" + name) << content;
        return folder + "/" + name;
    }
};

TEST_F(FLUserDefaultsDomainsTest, ImportWithMergeKeepsKeysTheFileLacksAndWithoutReplacesTheDomain) {
    for (const bool merge : {true, false}) {
        const std::string domain = merge ? "com.test.merge" : "com.test.replace";
        Set(domain, "Kept", 1);
        Set(domain, "Shared", 1);
        const std::string file = ImportFile(domain, R"({"Shared": 2, "New": "n"})");

        EXPECT_TRUE(FLUserDefaultsDomains::importDefaultsWithDomain(domain, std::nullopt, merge)) << merge;
        EXPECT_EQ(Value(domain, "Shared"), Json::Value(2)) << merge;
        EXPECT_EQ(Value(domain, "New"), Json::Value("n")) << merge;
        EXPECT_EQ(Value(domain, "Kept").has_value(), merge) << merge;
        EXPECT_FALSE(std::filesystem::exists(file)) << merge;
    }
}

TEST_F(FLUserDefaultsDomainsTest, AnUnreadableImportFileChangesNothingAndIsStillDeleted) {
    Set("com.test.bad", "Kept", 1);
    const std::string file = ImportFile("com.test.bad", "{not json");
    EXPECT_FALSE(FLUserDefaultsDomains::importDefaultsWithDomain("com.test.bad", std::nullopt, false));
    EXPECT_EQ(Value("com.test.bad", "Kept"), Json::Value(1));
    EXPECT_FALSE(std::filesystem::exists(file));
    // A name that is a path is refused.
    EXPECT_FALSE(FLUserDefaultsDomains::importDefaultsWithDomain("../com.test.bad", std::nullopt, false));
}

TEST_F(FLUserDefaultsDomainsTest, ReplacingWritesTheSourceDomainIntoTheFileOfTheTargetsLastComponent) {
    Set("com.test.source", "A", "x");
    ReplaceDefaultsFromDomain(std::nullopt, "com.test.source", "/some/where/com.test.target");
    const std::string folder = FLUserDefaultsDomains::applicationSupportPath();
    EXPECT_EQ(folder,
              Home() + "/Library/Application Support/" + std::filesystem::path(folder).filename().string());
    ASSERT_TRUE(std::filesystem::exists(folder + "/com.test.target"));

    // Imported back, it becomes the domain of that name.
    EXPECT_TRUE(FLUserDefaultsDomains::importDefaultsWithDomain("com.test.target", std::nullopt, false));
    EXPECT_EQ(Value("com.test.target", "A"), Json::Value("x"));
    EXPECT_FALSE(FLUserDefaultsDomains::replaceDefaultsInDomain("com.test.none", Json::Value()));
}

}  // namespace
}  // namespace flmachelpers
