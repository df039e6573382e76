#pragma once

// The names of the transport settings (registered by flasiolib::AsioSettings).
namespace flasiolib::AsioSettingsKeys {

inline constexpr wchar_t ExternalListenIP[] = L"ExternalListenIP";
inline constexpr wchar_t InternalListenIP[] = L"InternalListenIP";
inline constexpr wchar_t AdditionalInternalListenIPs[] = L"AdditionalInternalListenIPs";
inline constexpr wchar_t DisableNagle[] = L"DisableNagle";
inline constexpr wchar_t MaxConnectionsTcp[] = L"MaxConnectionsTcp";
inline constexpr wchar_t MaxConnectionsHttp[] = L"MaxConnectionsHttp";
inline constexpr wchar_t MaxConnections443[] = L"MaxConnections443";
inline constexpr wchar_t MaxConnectionsRouterMaster[] = L"MaxConnectionsRouterMaster";
inline constexpr wchar_t MaxConnectionsRouterMasterSSL[] = L"MaxConnectionsRouterMasterSSL";
inline constexpr wchar_t MaxConnectionsFlash[] = L"MaxConnectionsFlash";
inline constexpr wchar_t MaxConnectionsIPC[] = L"MaxConnectionsIPC";
inline constexpr wchar_t DoSPreventionTimeInterval[] = L"DoSPreventionTimeInterval";
inline constexpr wchar_t DoSPreventionConnectLimit[] = L"DoSPreventionConnectLimit";
inline constexpr wchar_t DoSPreventionConnectLimitHttp[] = L"DoSPreventionConnectLimitHttp";
inline constexpr wchar_t IPCPassword[] = L"IPCPassword";
inline constexpr wchar_t TestServer[] = L"TestServer";
inline constexpr wchar_t OutgoingSourceIPv4[] = L"OutgoingSourceIPv4";
inline constexpr wchar_t OutgoingSourceIPv6[] = L"OutgoingSourceIPv6";
inline constexpr wchar_t KeepAliveSessionMaxSend[] = L"KeepAliveSessionMaxSend";
inline constexpr wchar_t KeepAliveSessionChunkSize[] = L"KeepAliveSessionChunkSize";
inline constexpr wchar_t RemoteSessionChunkSize[] = L"RemoteSessionChunkSize";
inline constexpr wchar_t AckAfterNumCmds[] = L"AckAfterNumCmds";
inline constexpr wchar_t MaxDataPerRouterCmd[] = L"MaxDataPerRouterCmd";
inline constexpr wchar_t DNSName[] = L"DNSName";
inline constexpr wchar_t MIDGeneratedGUID[] = L"MIDGeneratedGUID";
inline constexpr wchar_t CLIENT_CERT[] = L"CLIENT_CERT";
inline constexpr wchar_t CLIENT_CERT_KEY[] = L"CLIENT_CERT_KEY";
inline constexpr wchar_t ReestablishCarrier[] = L"ReestablishCarrier";
inline constexpr wchar_t UseUDPFlowControlv2[] = L"UseUDPFlowControlv2";
inline constexpr wchar_t VoIPChannelSelectionMode[] = L"VoIPChannelSelectionMode";
inline constexpr wchar_t VoIPChannelSelectionNumberOfChannels[] = L"VoIPChannelSelectionNumberOfChannels";
inline constexpr wchar_t CollectStreamStatistics[] = L"CollectStreamStatistics";
inline constexpr wchar_t StreamStatisticsInterval[] = L"StreamStatisticsInterval";
inline constexpr wchar_t StreamStatsBinWidth[] = L"StreamStatsBinWidth";
inline constexpr wchar_t SendbufOptimizationEnabled[] = L"SendbufOptimizationEnabled";
inline constexpr wchar_t SendbufOptimizationMaximum[] = L"SendbufOptimizationMaximum";

}  // namespace flasiolib::AsioSettingsKeys
