#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Std/CException.h"
#include "Core/Settings/Interface/SettingsConverterBase.h"
#include "Core/Settings/SettingValuePrinter.h"

namespace {

using flsettings::ConvertedSetting;
using flsettings::ConvertedSettings;
using flsettings::SettingsConverterBase;
using flsettings::SettingValue;

TEST(SettingsConverterBase, MappedKeyConvertsToItsPropertyOthersToNothing) {
    SettingsConverterBase converter;
    converter.AddKeyMapping("EnableLogging", L"Logging");

    const ConvertedSettings expected = {ConvertedSetting{L"Logging", SettingValue(false), 0}};
    EXPECT_EQ(converter.Convert(L"EnableLogging", SettingValue(false), 0), expected);
    EXPECT_TRUE(converter.Convert(L"Other", SettingValue(false), 0).empty());

    // The context form answers the same, whatever the context.
    EXPECT_EQ(converter.ConvertWithContext(L"EnableLogging", SettingValue(false), 0, std::any()), expected);
    EXPECT_EQ(converter.ConvertWithContext(L"EnableLogging", SettingValue(false), 0, std::any(42)), expected);
    EXPECT_TRUE(converter.ConvertWithContext(L"Other", SettingValue(false), 0, std::any(42)).empty());

    // Value and flag byte pass through unchanged; keys are case-sensitive.
    const SettingValue text(std::wstring(L"{\"AccessType\":1}"));
    EXPECT_EQ(converter.Convert(L"EnableLogging", text, 0xA5),
              (ConvertedSettings{ConvertedSetting{L"Logging", text, 0xA5}}));
    EXPECT_TRUE(converter.Convert(L"enablelogging", SettingValue(true), 0).empty());
}

TEST(SettingsConverterBase, MappingIsReplacedAndKeysAreUtf8) {
    SettingsConverterBase converter;
    converter.AddKeyMapping("ClipboardSync", L"ClipboardSync");
    converter.AddKeyMapping("ClipboardSync", L"Clipboard_Sync");
    EXPECT_EQ(converter.GetMappedName(L"ClipboardSync"), L"Clipboard_Sync");
    EXPECT_EQ(converter.Convert(L"ClipboardSync", SettingValue(true), 1),
              (ConvertedSettings{ConvertedSetting{L"Clipboard_Sync", SettingValue(true), 1}}));

    // A UTF-8 key is looked up by its wide form.
    converter.AddKeyMapping(
        "Gr\xC3\xB6\xC3\x9F"
        "e",
        L"Size");
    EXPECT_EQ(converter.GetMappedName(L"Gr\u00F6\u00DFe"), L"Size");
    EXPECT_EQ(converter.GetMappedName(L"Unknown"), L"");

    // A key that is no UTF-8 is refused and adds nothing.
    EXPECT_THROW(converter.AddKeyMapping("Bad\xFF", L"X"), flstd::CException);
    EXPECT_EQ(converter.GetMappedName(L"Bad"), L"");
}

// A converter that handles one key itself: the context form must reach the override.
class SplittingConverter : public SettingsConverterBase {
public:
    ConvertedSettings Convert(const std::wstring& key, const SettingValue& value,
                              uint8_t flagByte) const override {
        if (key == L"Both") {
            return {ConvertedSetting{L"First", value, flagByte},
                    ConvertedSetting{L"Second", value, flagByte}};
        }
        return SettingsConverterBase::Convert(key, value, flagByte);
    }
};

TEST(SettingsConverterBase, ContextFormUsesTheSubclassConversion) {
    SplittingConverter converter;
    converter.AddKeyMapping("Plain", L"PlainProperty");
    const flsettings::ISettingsConverter& asInterface = converter;
    EXPECT_EQ(asInterface.ConvertWithContext(L"Both", SettingValue(int32_t{3}), 2, std::any()).size(), 2u);
    EXPECT_EQ(asInterface.ConvertWithContext(L"Plain", SettingValue(int32_t{3}), 2, std::any()),
              (ConvertedSettings{ConvertedSetting{L"PlainProperty", SettingValue(int32_t{3}), 2}}));
}

TEST(SettingsConverterBase, MappingsMayBeAddedWhileOtherThreadsConvert) {
    SettingsConverterBase converter;
    converter.AddKeyMapping("Key0", L"Property0");
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(converter.Convert(L"Key0", SettingValue(i), 0).size(), 1u);
        }
    });
    for (int i = 1; i < 200; ++i) {
        converter.AddKeyMapping("Key" + std::to_string(i), L"Property" + std::to_wstring(i));
    }
    reader.join();
    EXPECT_EQ(converter.GetMappedName(L"Key199"), L"Property199");
}

TEST(SettingsConverterBase, SettingsKindNameFollowsTheStorageKind) {
    const std::vector<std::pair<int32_t, std::wstring>> cases = {{1, L"MachineSettings"},
                                                                 {2, L"UserSettings"},
                                                                 {0, L"UnknownSettings"},
                                                                 {3, L"UnknownSettings"},
                                                                 {-1, L"UnknownSettings"}};
    for (const auto& [kind, name] : cases) {
        EXPECT_EQ(SettingsConverterBase::GetSettingsKindName(kind), name) << kind;
    }
    EXPECT_EQ(SettingsConverterBase::GetSettingsKindName(flsettings::StorageKindMachine), L"MachineSettings");
    EXPECT_EQ(SettingsConverterBase::GetSettingsKindName(flsettings::StorageKindUser), L"UserSettings");
    EXPECT_EQ(SettingsConverterBase::GetSettingsKindName(flsettings::StorageKindUnknown), L"UnknownSettings");
}

}  // namespace
