#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Interface/SettingsConverterBase.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Core/Settings/Storage/StoragePlistOSX.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flsettings::PropertyChangedBy;
using flsettings::PropertyHandler;
using flsettings::SettingValue;

constexpr flsettings::PropertyFlags IntFlags = 0x200000000;
constexpr flsettings::PropertyFlags Int64Flags = 0x400000000;

// The handler over the preference files of a folder in the test's home.
class PropertyHandlerFileTest : public fltest::CoreRuntime {
protected:
    std::shared_ptr<flsettings::StoragePlistOSX> NewStorage() {
        // Each storage has a domain of its own, as a second process would.
        return std::make_shared<flsettings::StoragePlistOSX>(
            nullptr, std::make_shared<flplatform::PreferencesDomain>(Folder(), "com.example.settings"),
            flsettings::StorageKindUser);
    }
    std::string Folder() const { return Home() + "/prefs"; }
    std::string File() const { return Folder() + "/com.example.settings.json"; }
    std::string ReadFile() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PropertyHandlerFileTest, StoredValuesReachTheFileAndANewHandlerReadsThem) {
    {
        auto storage = NewStorage();
        PropertyHandler handler(storage, 0, false);
        handler.RegisterProperty(L"X", SettingValue(int32_t{5}), IntFlags);
        handler.RegisterProperty(L"Big", SettingValue(int64_t{0}), Int64Flags);
        ASSERT_TRUE(handler.LoadFromStorage(storage, 0));
        ASSERT_TRUE(
            handler.SetValueThroughStorage(L"X", SettingValue(int32_t{7}), 0, PropertyChangedBy::User));
        ASSERT_TRUE(
            handler.SetValueThroughStorage(L"Big", SettingValue(int64_t{3}), 0, PropertyChangedBy::User));
        ASSERT_TRUE(handler.SetValueThroughStorage(
            L"MultiMedia\\VideoSrc\\Mac", SettingValue(std::wstring(L"cam")), 0, PropertyChangedBy::User));
    }
    auto storage = NewStorage();
    PropertyHandler handler(storage, 0, false);
    handler.RegisterProperty(L"X", SettingValue(int32_t{5}), IntFlags);
    handler.RegisterProperty(L"Big", SettingValue(int64_t{0}), Int64Flags);
    ASSERT_TRUE(handler.LoadFromStorage(storage, 0));
    EXPECT_EQ(handler.GetInt(L"X"), 7);
    // The registered kind decides: a small number is read back as int64 for an int64 property.
    EXPECT_EQ(handler.GetInt64(L"Big"), 3);
    EXPECT_EQ(handler.GetString(L"MultiMedia\\VideoSrc\\Mac"), L"cam");
}

TEST_F(PropertyHandlerFileTest, EnforcedWriteLeavesTheFileAlone) {
    auto storage = NewStorage();
    PropertyHandler handler(storage, 0, false);
    handler.RegisterProperty(L"X", SettingValue(int32_t{5}), IntFlags);
    ASSERT_TRUE(handler.LoadFromStorage(storage, 0));
    ASSERT_TRUE(handler.SetProperty(L"X", SettingValue(int32_t{7}), {}, 0, PropertyChangedBy::User));
    const std::string before = ReadFile();
    ASSERT_NE(before.find("7"), std::string::npos);

    handler.ReplaceEnforcedDomain(flsettings::PolicyDomainName, {{L"X", SettingValue(int32_t{9})}});
    fltest::LogCapture log;
    EXPECT_FALSE(handler.SetProperty(L"X", SettingValue(int32_t{3}), {}, 0, PropertyChangedBy::User));
    EXPECT_EQ(handler.GetInt(L"X"), 9);
    EXPECT_EQ(ReadFile(), before);
    EXPECT_TRUE(log.Contains(LogLevelError, L"PropertyHandler tried to change enforced property 'X'"));
}

TEST_F(PropertyHandlerFileTest, PersistentOperationTakesInAnotherInstancesWrite) {
    auto storage = NewStorage();
    PropertyHandler handler(storage, 0, false);
    handler.RegisterProperty(L"X", SettingValue(int32_t{5}), IntFlags);
    ASSERT_TRUE(handler.LoadFromStorage(storage, 0));

    auto second = NewStorage();
    ASSERT_TRUE(second->WriteValue(L"X", SettingValue(int32_t{12}), IntFlags));

    EXPECT_EQ(handler.GetInt(L"X"), 5);
    EXPECT_TRUE(handler.CallPersistentOperation(0));
    EXPECT_EQ(handler.GetInt(L"X"), 12);
}

}  // namespace
