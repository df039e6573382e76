// Policy files as the policy loader reads them: any text gives a set of enforced values (possibly none),
// and every value it enforces belongs to a registered property and has that property's kind.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Settings/Interface/SettingsConverterBase.h"
#include "Core/Settings/Policies/PolicyLoader.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "FuzzInput.h"

namespace {

using flsettings::SettingValue;

struct Fixture {
    std::shared_ptr<flsettings::PropertyHandler> handler =
        std::make_shared<flsettings::PropertyHandler>(nullptr, 0, false);
    std::shared_ptr<flsettings::SettingsConverterBase> converter =
        std::make_shared<flsettings::SettingsConverterBase>();
    std::unique_ptr<flsettings::PolicyLoader> loader;

    Fixture() {
        // One property of each kind, the kinds as the settings objects register them.
        handler->RegisterProperty(L"Logging", SettingValue(true), 0x1020015109);
        handler->RegisterProperty(L"Log_Level", SettingValue(int32_t{100}), 0x240005109);
        handler->RegisterProperty(L"Gatewayname", SettingValue(std::wstring()), 0x840001109);
        handler->RegisterProperty(L"Big", SettingValue(int64_t{0}), 0x440000001);
        handler->RegisterProperty(L"Ratio", SettingValue(0.5), 0x140000001);
        handler->RegisterProperty(L"Blob", SettingValue(flstd::ByteArrayTuple{}), 0x2040000001);
        handler->RegisterProperty(L"Numbers", SettingValue(std::vector<int32_t>{}), 0x4240000001);
        handler->RegisterProperty(L"Names", SettingValue(std::vector<std::wstring>{}), 0x4840000001);
        handler->RegisterProperty(L"Group\\Inner", SettingValue(std::wstring()), 0x840000001);
        converter->AddKeyMapping("EnableLogging", L"Logging");
        converter->AddKeyMapping("Gateway", L"Gatewayname");
        loader = std::make_unique<flsettings::PolicyLoader>(
            handler, converter, "org.example.fuzz", flsettings::PolicyLoader::Options{"/nonexistent", 0});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    flfuzz::FuzzInput input(data, size);
    const std::string text = input.TakeRestAsString();
    const auto values = fixture.loader->ParsePolicyText(text);
    for (const auto& [name, value] : values) {
        FL_FUZZ_CHECK(fixture.handler->IsRegistered(name));
        FL_FUZZ_CHECK(!value.IsUndefined());
        FL_FUZZ_CHECK(flsettings::KindMatches(fixture.handler->GetPropertyFlags(name), value));
    }
    return 0;
}
