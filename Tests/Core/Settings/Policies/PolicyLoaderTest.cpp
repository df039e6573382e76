#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/SettingsConverterBase.h"
#include "Core/Settings/Policies/PolicyLoader.h"
#include "Core/Settings/PropertyHandler/MemoryStorage.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flsettings::PolicyLoader;
using flsettings::PropertyChangedBy;
using flsettings::PropertyHandler;
using flsettings::SettingValue;

constexpr char AppId[] = "com.example.client";

class PolicyLoaderTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        storage = std::make_shared<fltest::MemoryStorage>();
        handler = std::make_shared<PropertyHandler>(storage, 0, false);
        handler->RegisterProperty(L"Logging", SettingValue(true), 0x1020015109);
        converter = std::make_shared<flsettings::SettingsConverterBase>();
        converter->AddKeyMapping("EnableLogging", L"Logging");
        std::filesystem::create_directories(Root());
        ::chmod(Root().c_str(), 0755);  // whatever the umask: a folder only its owner may write
    }

    std::string Root() const { return Home() + "/policies"; }
    std::string File() const { return Root() + "/" + AppId + ".json"; }
    // The start of the line that refuses the policy file.
    std::wstring Ignored() const { return L"Policy file " + flstd::Utf8ToWide(File()) + L" ignored: "; }

    void WritePolicy(const std::string& text, mode_t mode = 0644) {
        {
            std::ofstream out(File(), std::ios::trunc);
            out << text;
        }
        ASSERT_EQ(::chmod(File().c_str(), mode), 0);
    }

    std::unique_ptr<PolicyLoader> NewLoader(uid_t trustedOwner = ::getuid()) {
        return std::make_unique<PolicyLoader>(handler, converter, AppId,
                                              PolicyLoader::Options{Root(), trustedOwner});
    }

    std::shared_ptr<fltest::MemoryStorage> storage;
    std::shared_ptr<PropertyHandler> handler;
    std::shared_ptr<flsettings::SettingsConverterBase> converter;
};

TEST_F(PolicyLoaderTest, TrustedPolicyIsEnforcedUntilItsFileIsRemoved) {
    ASSERT_TRUE(handler->SetProperty(L"Logging", SettingValue(true), {}, 0, PropertyChangedBy::User));
    std::vector<std::pair<std::wstring, bool>> enforced;
    auto connection = handler->ConnectEnforcedChanged(
        L"Logging", [&](const std::wstring& name, bool state) { enforced.emplace_back(name, state); }, false);

    WritePolicy(R"({"EnableLogging": false})", 0644);
    auto loader = NewLoader();
    EXPECT_EQ(loader->ReloadPolicies(), 1u);
    EXPECT_TRUE(handler->HasValue(L"Logging"));
    EXPECT_FALSE(handler->GetBool(L"Logging"));
    EXPECT_EQ(enforced, (std::vector<std::pair<std::wstring, bool>>{{L"Logging", true}}));

    // Writes are refused while the policy holds.
    EXPECT_FALSE(handler->SetProperty(L"Logging", SettingValue(true), {}, 0, PropertyChangedBy::User));
    EXPECT_FALSE(handler->GetBool(L"Logging"));

    std::filesystem::remove(File());
    EXPECT_EQ(loader->ReloadPolicies(), 0u);
    EXPECT_FALSE(handler->HasValue(L"Logging"));
    EXPECT_FALSE(handler->HasEnforcedDomains());
    EXPECT_TRUE(handler->GetBool(L"Logging"));
    EXPECT_EQ(enforced.back(), std::make_pair(std::wstring(L"Logging"), false));
}

TEST_F(PolicyLoaderTest, UntrustedFilesAreIgnoredWithALine) {
    struct Row {
        const char* what;
        mode_t mode;
        bool otherOwner;
        std::wstring line;
    };
    const Row rows[] = {
        {"group-writable", 0664, false, L"its group or others may write it (mode 664)"},
        {"world-writable", 0646, false, L"its group or others may write it (mode 646)"},
        {"another owner", 0644, true,
         L"its owner " + std::to_wstring(::getuid()) + L" is not the trusted owner " +
             std::to_wstring(::getuid() + 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WritePolicy(R"({"EnableLogging": false})", row.mode);
        auto loader = NewLoader(row.otherOwner ? ::getuid() + 1 : ::getuid());
        fltest::LogCapture log;
        EXPECT_EQ(loader->ReloadPolicies(), 0u);
        EXPECT_FALSE(handler->HasValue(L"Logging"));
        EXPECT_FALSE(handler->HasEnforcedDomains());
        EXPECT_TRUE(handler->GetBool(L"Logging"));
        EXPECT_TRUE(log.Contains(LogLevelError, L"Policy file " + flstd::Utf8ToWide(File()) + L" ignored: "))
            << log.Text();
        EXPECT_TRUE(log.Contains(row.line)) << log.Text();
    }
}

TEST_F(PolicyLoaderTest, ALinkOrAFolderOthersMayWriteIsIgnoredWithALine) {
    struct Row {
        const char* what;
        std::function<void()> prepare;
        std::wstring line;
    };
    const std::string real = Home() + "/real.json";
    const Row rows[] = {
        {"symbolic link to a trusted file",
         [&] {
             ASSERT_EQ(::rename(File().c_str(), real.c_str()), 0);
             ASSERT_EQ(::symlink(real.c_str(), File().c_str()), 0);
         },
         L"it is a symbolic link"},
        {"group-writable folder", [&] { ASSERT_EQ(::chmod(Root().c_str(), 0775), 0); },
         L"its group or others may write its folder"},
        {"a FIFO",
         [&] {
             std::filesystem::remove(File());
             ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
         },
         L"it is not a regular file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(File());
        std::filesystem::remove(real);
        ASSERT_EQ(::chmod(Root().c_str(), 0755), 0);
        WritePolicy(R"({"EnableLogging": false})", 0644);
        row.prepare();
        auto loader = NewLoader();
        fltest::LogCapture log;
        EXPECT_EQ(loader->ReloadPolicies(), 0u);
        EXPECT_FALSE(handler->HasValue(L"Logging"));
        EXPECT_TRUE(log.Contains(LogLevelError, Ignored() + row.line)) << log.Text();
    }
}

TEST_F(PolicyLoaderTest, RefusedFileEndsAnEarlierPolicy) {
    WritePolicy(R"({"EnableLogging": false})", 0644);
    auto loader = NewLoader();
    ASSERT_EQ(loader->ReloadPolicies(), 1u);
    ASSERT_EQ(::chmod(File().c_str(), 0666), 0);
    EXPECT_EQ(loader->ReloadPolicies(), 0u);
    EXPECT_FALSE(handler->HasValue(L"Logging"));
}

TEST_F(PolicyLoaderTest, UnreadableContentIsIgnoredWithALine) {
    struct Row {
        const char* text;
        std::wstring line;
    };
    const Row rows[] = {
        {R"({"EnableLogging": false)", L"it is not valid JSON"},
        {R"({"EnableLogging": false} // note)", L"it is not valid JSON"},
        {R"([{"EnableLogging": false}])", L"it does not hold an object"},
        {"", L"it is not valid JSON"},
    };
    auto loader = NewLoader();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        WritePolicy(row.text);
        fltest::LogCapture log;
        EXPECT_EQ(loader->ReloadPolicies(), 0u);
        EXPECT_FALSE(handler->HasEnforcedDomains());
        EXPECT_TRUE(log.Contains(LogLevelError, Ignored() + row.line)) << log.Text();
    }
}

TEST_F(PolicyLoaderTest, OversizedFileIsNotRead) {
    WritePolicy(R"({"EnableLogging": false})");
    ASSERT_EQ(::truncate(File().c_str(), PolicyLoader::MaxPolicyFileSize + 1), 0);
    fltest::LogCapture log;
    EXPECT_EQ(NewLoader()->ReloadPolicies(), 0u);
    EXPECT_TRUE(log.Contains(LogLevelError, Ignored() + L"it is larger than 16777216 bytes")) << log.Text();
}

TEST_F(PolicyLoaderTest, MissingFileMeansNoPolicy) {
    fltest::LogCapture log;
    EXPECT_EQ(NewLoader()->ReloadPolicies(), 0u);
    EXPECT_FALSE(handler->HasEnforcedDomains());
    EXPECT_FALSE(log.Contains(L"ignored"));
}

TEST_F(PolicyLoaderTest, ValuesTakeTheRegisteredKind) {
    handler->RegisterProperty(L"Direct", SettingValue(int32_t{0}), 0x200000000);
    handler->RegisterProperty(L"Big", SettingValue(int64_t{0}), 0x400000000);
    handler->RegisterProperty(L"Composite", SettingValue(std::wstring()), 0x800000000);
    handler->RegisterProperty(L"List", SettingValue(std::vector<std::wstring>()), 0x4800000000);
    handler->RegisterProperty(L"Bytes", SettingValue(flstd::ByteArrayTuple{}), 0x2000000000);
    handler->RegisterProperty(L"Number", SettingValue(int32_t{4}), 0x200000000);
    converter->AddKeyMapping("PolicyBig", L"Big");

    WritePolicy(R"({
        "Direct": 12,
        "PolicyBig": 7,
        "Composite": {"AccessType": 3, "Audio": 1},
        "List": ["a", "b"],
        "Bytes": {"$data": "AQID"},
        "Number": "not a number",
        "Unknown": true,
        "Nothing": null
    })");
    fltest::LogCapture log;
    EXPECT_EQ(NewLoader()->ReloadPolicies(), 5u);

    EXPECT_EQ(handler->GetValue(L"Direct"), SettingValue(int32_t{12}));
    EXPECT_EQ(handler->GetValue(L"Big"), SettingValue(int64_t{7}));
    EXPECT_EQ(handler->GetValue(L"Composite"), SettingValue(std::wstring(LR"({"AccessType":3,"Audio":1})")));
    EXPECT_EQ(handler->GetValue(L"List"), SettingValue(std::vector<std::wstring>{L"a", L"b"}));
    const auto bytes = handler->GetByteArrayPtrTuple(L"Bytes");
    ASSERT_EQ(bytes.first, 3u);
    EXPECT_EQ(bytes.second[0], 1);
    EXPECT_EQ(bytes.second[2], 3);

    EXPECT_FALSE(handler->HasValue(L"Number"));
    EXPECT_EQ(handler->GetInt(L"Number"), 4);
    EXPECT_TRUE(log.Contains(LogLevelError, L"Policy 'Number' ignored for 'Number'")) << log.Text();
    EXPECT_FALSE(handler->HasValue(L"Unknown"));
    EXPECT_TRUE(log.Contains(LogLevelWarning, L"Policy 'Unknown' ignored: no property of that name is known"))
        << log.Text();
    EXPECT_TRUE(log.Contains(LogLevelError, L"Policy 'Nothing' ignored")) << log.Text();
}

TEST_F(PolicyLoaderTest, ConverterFunctionAndParseText) {
    PolicyLoader loader(
        handler,
        [](const std::wstring& key, const SettingValue& value, uint8_t flagByte) {
            flsettings::ConvertedSettings out;
            if (key == L"Both") {
                out.push_back({L"Logging", value, flagByte});
                out.push_back({L"Extra", value, flagByte});
            }
            return out;
        },
        AppId, PolicyLoader::Options{Root(), ::getuid()});
    const auto values = loader.ParsePolicyText(R"({"Both": false})");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values.at(L"Logging"), SettingValue(false));
    EXPECT_EQ(values.at(L"Extra"), SettingValue(false));
}

TEST_F(PolicyLoaderTest, ApplicationIdAndRoot) {
    for (const char* bad : {"../x", "", ".hidden", "a/b", "x y"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PolicyLoader(handler, converter, bad, PolicyLoader::Options{Root(), 0}),
                     flstd::CException);
    }
    PolicyLoader loader(handler, converter, AppId, PolicyLoader::Options{});
    EXPECT_EQ(PolicyLoader::DefaultPolicyRoot(), Home() + "/MachineConfiguration/policies");
    EXPECT_EQ(loader.PolicyFilePath(), Home() + "/MachineConfiguration/policies/com.example.client.json");
}

}  // namespace
