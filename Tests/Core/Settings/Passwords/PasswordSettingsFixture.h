#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// A real settings object with the keys of the password handlers registered as their owners register them.
class PasswordSettingsFixture : public CoreRuntime {
public:
    static flstd::ByteArrayWrapper Bytes(const std::string& bytes) {
        return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    static std::string Text(const flstd::ByteArrayWrapper& bytes) {
        return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
    }

protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        namespace Names = flclientbase::PasswordSettingsNames;
        using flsettings::SettingValue;
        namespace Flag = flsettings::PropertyFlag;
        settings = std::make_shared<flhelper::Settings>(L"PasswordTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        settings->RegisterProperty(Names::Security_PasswordStrength, SettingValue(int32_t{0}),
                                   Flag::KindInt32);
        settings->RegisterProperty(Names::PermanentPassword, SettingValue(flstd::ByteArrayTuple{}),
                                   Flag::KindByteArray);
        settings->RegisterProperty(Names::PermanentPasswordDate, SettingValue(std::wstring()),
                                   Flag::KindString);
        settings->RegisterProperty(Names::MultiPwdMgmtIDs, SettingValue(std::vector<std::wstring>{}),
                                   Flag::KindVector | Flag::KindString);
        settings->RegisterProperty(Names::MultiPwdMgmtPwdData,
                                   SettingValue(std::vector<flstd::ByteArrayTuple>{}),
                                   Flag::KindVector | Flag::KindByteArray);
        settings->RegisterProperty(Names::MultiPwdMgmtPwdDataDate, SettingValue(std::vector<std::wstring>{}),
                                   Flag::KindVector | Flag::KindString);
        settings->RegisterProperty(Names::DynamicPasswordText, SettingValue(std::wstring()),
                                   Names::DynamicPasswordTextFlags);
        settings->RegisterProperty(Names::DynamicPasswordData, SettingValue(flstd::ByteArrayTuple{}),
                                   Names::DynamicPasswordDataFlags);
        settings->RegisterProperty(Names::OwnSRPIdentifier, SettingValue(std::wstring()),
                                   Names::OwnSRPIdentifierFlags);
    }

    void TearDown() override {
        settings.reset();
        CoreRuntime::TearDown();
    }

    flstd::ByteArrayWrapper Stored(const std::wstring& name) const {
        return flstd::ByteArrayWrapper::FromByteArrayTuple(settings->GetByteArray(name));
    }

    std::shared_ptr<flhelper::Settings> settings;
};

}  // namespace fltest
