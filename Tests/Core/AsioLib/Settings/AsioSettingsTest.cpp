#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/AsioLib/Settings/AsioSettings.h"
#include "Core/AsioLib/Settings/AsioSettingsKeys.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/NetworkAddress/IpAddress.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Platform/Preferences/PreferencesScope.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flasiolib::AsioSettings;
using flsettings::PropertyChangedBy;
using flsettings::PropertyFlags;
using flsettings::SettingValue;
namespace K = flasiolib::AsioSettingsKeys;

class AsioSettingsTest : public fltest::CoreRuntime {
protected:
    // Over the product's any-user storage as an ordinary user's process keeps it.
    static std::shared_ptr<flsettings::IStorage> Storage() {
        return flhelper::CreateEncryptedPlistStorage(flplatform::PreferencesUser::AnyUser, "", true, false);
    }
    static std::unique_ptr<AsioSettings> NewSettings() {
        return std::make_unique<AsioSettings>(L"TestAsioSettings", 1, AsioSettings::ConverterList{},
                                              flsettings::RegistryView::Default, Storage(), false);
    }
};

struct KeyRow {
    const wchar_t* name;
    SettingValue defaultValue;
    PropertyFlags flags;
};

SettingValue Int(int32_t value) { return SettingValue(value); }
const SettingValue NoText{std::wstring()};

TEST_F(AsioSettingsTest, RegistersTheTransportKeysWithTheirDefaultsAndFlagWords) {
    const SettingValue yes{true};
    const SettingValue no{false};
    const SettingValue noBytes{flstd::ByteArrayTuple{}};
    const std::vector<KeyRow> rows = {
        {K::ExternalListenIP, NoText, 0x840000201},
        {K::InternalListenIP, NoText, 0x840000201},
        {K::AdditionalInternalListenIPs, SettingValue(std::vector<std::wstring>()), 0x4840000201},
        {K::DisableNagle, yes, 0x1040000001},
        {K::MaxConnectionsTcp, Int(150000), 0x240000001},
        {K::MaxConnectionsHttp, Int(150000), 0x240000001},
        {K::MaxConnections443, Int(150000), 0x240000001},
        {K::MaxConnectionsRouterMaster, Int(5000), 0x240000001},
        {K::MaxConnectionsRouterMasterSSL, Int(5000), 0x240000001},
        {K::MaxConnectionsFlash, Int(1000), 0x240000001},
        {K::MaxConnectionsIPC, Int(30), 0x240000001},
        {K::DoSPreventionTimeInterval, Int(300), 0x240000001},
        {K::DoSPreventionConnectLimit, Int(1000), 0x240000001},
        {K::DoSPreventionConnectLimitHttp, Int(10000), 0x240000001},
        {K::IPCPassword, NoText, 0x8840000001},
        {K::TestServer, no, 0x1040000001},
        {K::OutgoingSourceIPv4, NoText, 0x840000001},
        {K::OutgoingSourceIPv6, NoText, 0x840000001},
        {K::KeepAliveSessionMaxSend, Int(1048576), 0x240000001},
        {K::KeepAliveSessionChunkSize, Int(262144), 0x240000001},
        {K::RemoteSessionChunkSize, Int(0), 0x240000001},
        {K::AckAfterNumCmds, Int(10), 0x240000001},
        {K::MaxDataPerRouterCmd, Int(65535), 0x240000001},
        {K::DNSName, NoText, 0x840000201},
        {K::MIDGeneratedGUID, NoText, 0x840000601},
        {K::CLIENT_CERT, noBytes, 0x2040000001},
        // The private key carries the stored-encrypted bit on top of the byte-array kind.
        {K::CLIENT_CERT_KEY, noBytes, 0xA040000001},
        {K::ReestablishCarrier, yes, 0x1040000001},
        {K::UseUDPFlowControlv2, yes, 0x1040001701},
        {K::VoIPChannelSelectionMode, Int(1), 0x240000601},
        {K::VoIPChannelSelectionNumberOfChannels, Int(10), 0x240000601},
        {K::CollectStreamStatistics, no, 0x1040000621},
        {K::StreamStatisticsInterval, Int(0), 0x240000621},
        {K::StreamStatsBinWidth, Int(1), 0x240000621},
        {K::SendbufOptimizationEnabled, Int(3), 0x240000621},
        {K::SendbufOptimizationMaximum, Int(0), 0x240000621},
    };
    const auto settings = NewSettings();
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(flstd::WideToUtf8(row.name));
        EXPECT_TRUE(settings->IsRegistered(row.name));
        EXPECT_EQ(settings->GetValue(row.name), row.defaultValue);
        EXPECT_EQ(settings->GetPropertyAttribute(row.name), row.flags);
    }
    // The base's keys are there too.
    EXPECT_TRUE(settings->IsRegistered(L"useUDP"));
    EXPECT_TRUE(settings->IsLanOnlyAllowed());
}

// Each cached integer with its getter.
struct CachedRow {
    const wchar_t* name;
    int64_t freshValue;
    std::function<int64_t(const AsioSettings&)> get;
};

std::vector<CachedRow> CachedRows() {
    return {
        {K::RemoteSessionChunkSize, 0, [](const AsioSettings& s) { return s.GetRemoteSessionChunkSize(); }},
        {K::KeepAliveSessionMaxSend, 1048576,
         [](const AsioSettings& s) { return s.GetKeepAliveSessionMaxSend(); }},
        {K::KeepAliveSessionChunkSize, 262144,
         [](const AsioSettings& s) { return s.GetKeepAliveSessionChunkSize(); }},
        {K::AckAfterNumCmds, 10, [](const AsioSettings& s) { return s.GetAckAfterNumCmds(); }},
        {K::MaxDataPerRouterCmd, 65535, [](const AsioSettings& s) { return s.GetMaxDataPerRouterCmd(); }},
    };
}

TEST_F(AsioSettingsTest, CachedIntegersStartAtTheDefaultsAndFollowEveryChange) {
    const auto settings = NewSettings();
    int32_t next = 4;
    for (const CachedRow& row : CachedRows()) {
        SCOPED_TRACE(flstd::WideToUtf8(row.name));
        EXPECT_EQ(row.get(*settings), row.freshValue);
        settings->SetValue(row.name, Int(next), 0, PropertyChangedBy::User);
        EXPECT_EQ(row.get(*settings), next);
        next += 3;
    }

    // A value stored by an earlier run reaches the cache when the storage is loaded.
    const auto reloaded = NewSettings();
    EXPECT_EQ(reloaded->GetAckAfterNumCmds(), 10u);
    ASSERT_TRUE(reloaded->MarkChangedAndStore(Storage(), 0));
    EXPECT_EQ(reloaded->GetAckAfterNumCmds(), 13u);
    EXPECT_EQ(reloaded->GetMaxDataPerRouterCmd(), 16u);
}

TEST_F(AsioSettingsTest, ExternalAddressFollowsTheListenText) {
    const auto settings = NewSettings();
    struct Row {
        std::wstring text;
        boost::asio::ip::address expected;
    };
    const std::vector<Row> rows = {
        {L"203.0.113.7", boost::asio::ip::make_address("203.0.113.7")},
        {L"2001:db8::5", boost::asio::ip::make_address("2001:db8::5")},
        // A text that holds no address gives the unspecified one.
        {L"not-an-address", boost::asio::ip::address()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(flstd::WideToUtf8(row.text));
        settings->SetValue(K::ExternalListenIP, SettingValue(row.text), 0, PropertyChangedBy::User);
        EXPECT_EQ(settings->GetExternalIP(), row.expected);
        EXPECT_EQ(settings->GetExternalListenIPText(), row.text);
    }
}

TEST_F(AsioSettingsTest, EmptyListenTextUsesTheOneLocalPublicAddressOrReportsTheCount) {
    std::vector<boost::asio::ip::address> external;
    for (const std::wstring& text : ::LocalIPVector()) {
        const auto address = flhelper::ParseIpAddress(text);
        if (!flhelper::IsPrivateAddress(address)) external.push_back(address);
    }
    fltest::LogCapture log;
    const auto settings = NewSettings();
    settings->SetValue(K::ExternalListenIP, SettingValue(std::wstring(L"198.51.100.1")), 0,
                       PropertyChangedBy::User);
    log.Clear();
    settings->SetValue(K::ExternalListenIP, NoText, 0, PropertyChangedBy::User);
    if (external.size() == 1) {
        EXPECT_EQ(settings->GetExternalIP(), external.front());
    } else {
        EXPECT_EQ(settings->GetExternalIP(), boost::asio::ip::address());
        EXPECT_TRUE(log.Contains(LogLevelWarning, L"AsioSettings::FindExternalIP: found " +
                                                      std::to_wstring(external.size()) +
                                                      L" external IPs instead of 1!"))
            << log.Text();
    }
}

}  // namespace
