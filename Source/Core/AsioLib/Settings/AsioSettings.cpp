#include "Core/AsioLib/Settings/AsioSettings.h"

#include <boost/format.hpp>
#include <type_traits>
#include <utility>

#include "Core/AsioLib/Settings/AsioSettingsKeys.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/NetworkAddress/IpAddress.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"

namespace flasiolib {

using flsettings::PropertyFlags;
using flsettings::SettingValue;

namespace {

// The attribute words of the transport keys (lower half of the flag word).
constexpr PropertyFlags A = 0x40000001;
constexpr PropertyFlags B = 0x40000201;
constexpr PropertyFlags C = 0x40000601;
constexpr PropertyFlags D = 0x40000621;
constexpr PropertyFlags E = 0x40001701;

// The kind words (upper half).
constexpr PropertyFlags Int = uint64_t{0x2} << 32;
constexpr PropertyFlags Text = uint64_t{0x8} << 32;
constexpr PropertyFlags Bool = uint64_t{0x10} << 32;
constexpr PropertyFlags Bytes = uint64_t{0x20} << 32;
constexpr PropertyFlags Texts = uint64_t{0x48} << 32;
constexpr PropertyFlags SecretText = uint64_t{0x88} << 32;

struct Row {
    const wchar_t* name;
    SettingValue defaultValue;
    PropertyFlags flags;
};

SettingValue I(int32_t value) { return SettingValue(value); }

}  // namespace

AsioSettings::AsioSettings(const std::wstring& name, PropertyFlags flags, const ConverterList& converters,
                           flsettings::RegistryView view)
    : flclientbase::ClientSettings(name, flags, converters, view) {
    RegisterAsioProperties();
    SetUpCaches();
}

AsioSettings::AsioSettings(const std::wstring& name, PropertyFlags flags, const ConverterList& converters,
                           flsettings::RegistryView view, std::shared_ptr<flsettings::IStorage> storage,
                           bool machineDomainStorage)
    : flclientbase::ClientSettings(name, flags, converters, view, std::move(storage), machineDomainStorage) {
    RegisterAsioProperties();
    SetUpCaches();
}

AsioSettings::~AsioSettings() = default;

void AsioSettings::RegisterAsioProperties() {
    namespace K = AsioSettingsKeys;
    const SettingValue noText{std::wstring()};
    const SettingValue noTexts{std::vector<std::wstring>()};
    const SettingValue noBytes{flstd::ByteArrayTuple{}};
    const SettingValue yes{true};
    const SettingValue no{false};
    const Row rows[] = {
        {K::ExternalListenIP, noText, Text | B},
        {K::InternalListenIP, noText, Text | B},
        {K::AdditionalInternalListenIPs, noTexts, Texts | B},
        {K::DisableNagle, yes, Bool | A},
        {K::MaxConnectionsTcp, I(150000), Int | A},
        {K::MaxConnectionsHttp, I(150000), Int | A},
        {K::MaxConnections443, I(150000), Int | A},
        {K::MaxConnectionsRouterMaster, I(5000), Int | A},
        {K::MaxConnectionsRouterMasterSSL, I(5000), Int | A},
        {K::MaxConnectionsFlash, I(1000), Int | A},
        {K::MaxConnectionsIPC, I(30), Int | A},
        {K::DoSPreventionTimeInterval, I(300), Int | A},
        {K::DoSPreventionConnectLimit, I(1000), Int | A},
        {K::DoSPreventionConnectLimitHttp, I(10000), Int | A},
        {K::IPCPassword, noText, SecretText | A},
        {K::TestServer, no, Bool | A},
        {K::OutgoingSourceIPv4, noText, Text | A},
        {K::OutgoingSourceIPv6, noText, Text | A},
        {K::KeepAliveSessionMaxSend, I(1048576), Int | A},
        {K::KeepAliveSessionChunkSize, I(262144), Int | A},
        {K::RemoteSessionChunkSize, I(0), Int | A},
        {K::AckAfterNumCmds, I(10), Int | A},
        {K::MaxDataPerRouterCmd, I(65535), Int | A},
        {K::DNSName, noText, Text | B},
        {K::MIDGeneratedGUID, noText, Text | C},
        {K::CLIENT_CERT, noBytes, Bytes | A},
        // The client certificate's private key is a secret: kept only encrypted.
        {K::CLIENT_CERT_KEY, noBytes, Bytes | flsettings::PropertyFlag::StoredEncrypted | A},
        {K::ReestablishCarrier, yes, Bool | A},
        {K::UseUDPFlowControlv2, yes, Bool | E},
        {K::VoIPChannelSelectionMode, I(1), Int | C},
        {K::VoIPChannelSelectionNumberOfChannels, I(10), Int | C},
        {K::CollectStreamStatistics, no, Bool | D},
        {K::StreamStatisticsInterval, I(0), Int | D},
        {K::StreamStatsBinWidth, I(1), Int | D},
        // An integer (a mode number), not a switch.
        {K::SendbufOptimizationEnabled, I(3), Int | D},
        {K::SendbufOptimizationMaximum, I(0), Int | D},
    };
    for (const Row& row : rows) RegisterProperty(row.name, row.defaultValue, row.flags);
}

void AsioSettings::SetUpCaches() {
    namespace K = AsioSettingsKeys;

    m_connections.emplace_back(ConnectStringChanged(
        K::ExternalListenIP, [this](const std::wstring&, const std::wstring&) { UpdateExternalIP(); },
        false));
    UpdateExternalIP();

    // Each cached integer follows its key: re-read on every change (the slot gets the previous value), then
    // read once now.
    const auto follow = [this](const wchar_t* name, auto& cache) {
        using Cached = typename std::remove_reference_t<decltype(cache)>::value_type;
        const std::wstring key = name;
        const auto update = [this, key, &cache] { cache.store(static_cast<Cached>(GetIntValue(key))); };
        m_connections.emplace_back(ConnectIntChanged(
            key, [update](const std::wstring&, int32_t) { update(); }, false));
        update();
    };
    follow(K::RemoteSessionChunkSize, m_remoteSessionChunkSize);
    follow(K::KeepAliveSessionMaxSend, m_keepAliveSessionMaxSend);
    follow(K::KeepAliveSessionChunkSize, m_keepAliveSessionChunkSize);
    follow(K::AckAfterNumCmds, m_ackAfterNumCmds);
    follow(K::MaxDataPerRouterCmd, m_maxDataPerRouterCmd);
}

void AsioSettings::UpdateExternalIP() {
    std::lock_guard lock(m_externalIPMutex);
    m_externalListenIPText = GetString(AsioSettingsKeys::ExternalListenIP);
    m_externalIP =
        m_externalListenIPText.empty() ? FindExternalIP() : flhelper::ParseIpAddress(m_externalListenIPText);
}

boost::asio::ip::address AsioSettings::FindExternalIP() const {
    std::vector<boost::asio::ip::address> external;
    for (const std::wstring& text : ::LocalIPVector()) {
        const boost::asio::ip::address address = flhelper::ParseIpAddress(text);
        if (!flhelper::IsPrivateAddress(address)) external.push_back(address);
    }
    if (external.size() == 1) return external.front();
    FL_LOG_FORMAT(FindExternalIPLogLevel,
                  boost::wformat(L"AsioSettings::FindExternalIP: found %1% external IPs instead of 1!") %
                      external.size());
    return {};
}

boost::asio::ip::address AsioSettings::GetExternalIP() const {
    std::lock_guard lock(m_externalIPMutex);
    return m_externalIP;
}

std::wstring AsioSettings::GetExternalListenIPText() const {
    std::lock_guard lock(m_externalIPMutex);
    return m_externalListenIPText;
}

bool AsioSettings::IsLanOnlyAllowed() const { return true; }

}  // namespace flasiolib
