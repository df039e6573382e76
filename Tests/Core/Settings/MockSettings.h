#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/SettingValuePrinter.h"

namespace fltest {

// A gmock double of the settings interface, for components that read and write settings. Uninteresting
// calls answer default values (undefined, 0, false, empty, a connection that is not connected).
class MockSettings : public flsettings::ISettings {
public:
    // The convenience forms of the interface stay callable on the mock.
    using flsettings::ISettings::ConnectPropertySignalWithFlag;
    using flsettings::ISettings::ConnectValueChanged;

    MOCK_METHOD(boost::signals2::connection, ConnectPropertySignal,
                (const std::wstring& name, flsettings::PropertyInterceptSlot slot), (override));
    MOCK_METHOD(boost::signals2::connection, ConnectValueChanged,
                (const std::wstring& name, flsettings::PropertyValueChangedSlot slot, bool notifyNow),
                (override));
    MOCK_METHOD(boost::signals2::connection, ConnectIntChanged,
                (const std::wstring& name, flsettings::PropertyIntChangedSlot slot, bool notifyNow),
                (override));
    MOCK_METHOD(boost::signals2::connection, ConnectBoolChanged,
                (const std::wstring& name, flsettings::PropertyBoolChangedSlot slot, bool notifyNow),
                (override));
    MOCK_METHOD(boost::signals2::connection, ConnectStringChanged,
                (const std::wstring& name, flsettings::PropertyStringChangedSlot slot, bool notifyNow),
                (override));
    MOCK_METHOD(boost::signals2::connection, ConnectEnforcedChanged,
                (const std::wstring& name, flsettings::PropertyEnforcedChangedSlot slot, bool notifyNow),
                (override));
    MOCK_METHOD(boost::signals2::connection, ConnectPropertySignalWithFlag,
                (const std::wstring& name, flsettings::PropertyChangedWithFlagSlot slot, bool notifyNow),
                (override));
    MOCK_METHOD(boost::signals2::connection, ConnectSettingChanged,
                (const std::wstring& name, flsettings::PropertyChangedNotifySlot slot, bool notifyNow),
                (override));
    MOCK_METHOD(boost::signals2::connection, ConnectSettingChangedSecond,
                (const std::wstring& name, flsettings::PropertyChangedNotifySlot slot, bool notifyNow),
                (override));

    MOCK_METHOD(void, SetValue,
                (const std::wstring& name, const flsettings::SettingValue& value, int32_t option,
                 flsettings::PropertyChangedBy changedBy),
                (override));
    MOCK_METHOD(void, SetValueByLogic, (const std::wstring& name, const flsettings::SettingValue& value),
                (override));
    MOCK_METHOD(void, SetRemoteableValue,
                (const std::wstring& name, const flsettings::SettingValue& previousValue,
                 const flsettings::SettingValue& value),
                (override));

    MOCK_METHOD(flsettings::SettingValue, LookupPropertyEntry, (const std::wstring& name), (const, override));
    MOCK_METHOD(flsettings::PropertyFlags, GetPropertyAttribute, (const std::wstring& name),
                (const, override));
    MOCK_METHOD(flsettings::SettingValue, GetValue, (const std::wstring& name), (const, override));
    MOCK_METHOD(std::wstring, GetString, (const std::wstring& name), (const, override));
    MOCK_METHOD(int32_t, GetInt, (const std::wstring& name), (const, override));
    MOCK_METHOD(int32_t, GetIntValue, (const std::wstring& name), (const, override));
    MOCK_METHOD(int64_t, GetInt64, (const std::wstring& name), (const, override));
    MOCK_METHOD(int64_t, GetInt64Value, (const std::wstring& name), (const, override));
    MOCK_METHOD(double, GetDouble, (const std::wstring& name), (const, override));
    MOCK_METHOD(bool, GetBool, (const std::wstring& name), (const, override));
    MOCK_METHOD(flstd::ByteArrayTuple, GetByteArray, (const std::wstring& name), (const, override));
    MOCK_METHOD(std::vector<int32_t>, GetIntVector, (const std::wstring& name), (const, override));
    MOCK_METHOD(std::vector<int64_t>, GetInt64Vector, (const std::wstring& name), (const, override));
    MOCK_METHOD(std::vector<std::wstring>, GetStringVector, (const std::wstring& name), (const, override));
    MOCK_METHOD(std::vector<bool>, GetBoolVector, (const std::wstring& name), (const, override));
    MOCK_METHOD(std::vector<flstd::ByteArrayTuple>, GetByteArrayVector, (const std::wstring& name),
                (const, override));

    MOCK_METHOD(bool, IsRegistered, (const std::wstring& name), (const, override));
    MOCK_METHOD(bool, IsEnforced, (const std::wstring& name), (const, override));
    MOCK_METHOD(bool, HasEnforcedDomains, (), (const, override));
    MOCK_METHOD(flsettings::SettingsDomainList, GetNonDefaultDomains, (), (const, override));
    MOCK_METHOD(void, ApplyPropertyContainer, (const flsettings::PropertyVisitor& visitor, bool lockEach),
                (const, override));
    MOCK_METHOD(std::wstring, GetSettingsKindName, (), (const, override));
    MOCK_METHOD(int32_t, GetCachedClientId, (), (const, override));
    MOCK_METHOD(std::wstring, GetCachedVersion, (), (const, override));
};

}  // namespace fltest
