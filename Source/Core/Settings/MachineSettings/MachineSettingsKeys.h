#pragma once

// The names of the machine settings' own keys (registered by flnetwork::MachineSettings).
namespace flnetwork::MachineSettingsKeys {

// Connection protocols: a flag mask of the allowed ones (1 Http, 2 HttpFast, 4 Port443, 8 Tcp) and the one
// in use.
inline constexpr wchar_t AllowedConnectionProtocols[] = L"AllowedConnectionProtocols";
inline constexpr wchar_t ConnectionProtocol[] = L"ConnectionProtocol";
inline constexpr wchar_t WormholeSwitchThreshold[] = L"WormholeSwitchThreshold";
inline constexpr wchar_t WormholeForceSwitch[] = L"WormholeForceSwitch";
inline constexpr wchar_t WormholeRepeatSelectionTime[] = L"WormholeRepeatSelectionTime";
inline constexpr wchar_t LastMACUsed[] = L"LastMACUsed";
// Custom configurations an administrator revoked ("<ID>:<revision>" entries joined by ";"), read only; see
// flcustomizable::CustomConfigurationRevocationStorage.
inline constexpr wchar_t CustomConfigurationRevocations[] = L"CustomConfigurationRevocations";
inline constexpr wchar_t VPN_IP[] = L"VPN_IP";
// The secure channel's certificate, its private key (a secret) and the local key's fingerprint.
inline constexpr wchar_t Certificate[] = L"Certificate";
inline constexpr wchar_t CertificateKey[] = L"CertificateKey";
inline constexpr wchar_t SecureNetwork_LocalKeyFingerprint[] = L"SecureNetwork_LocalKeyFingerprint";

// Network keys.
inline constexpr wchar_t UDPHolepunchingProtocol[] = L"UDPHolepunchingProtocol";
inline constexpr wchar_t UDPMaxPunches[] = L"UDPMaxPunches";
inline constexpr wchar_t UDPPingVersion[] = L"UDPPingVersion";
inline constexpr wchar_t UDPToRouter[] = L"UDPToRouter";
inline constexpr wchar_t Is_RegularKeepAlive_Started[] = L"Is_RegularKeepAlive_Started";
inline constexpr wchar_t ConditionalAccessServers[] = L"ConditionalAccessServers";
inline constexpr wchar_t ManualOnlineState[] = L"ManualOnlineState";
inline constexpr wchar_t ConnectToDNSNames[] = L"ConnectToDNSNames";
inline constexpr wchar_t LogIncomingConnections[] = L"LogIncomingConnections";
inline constexpr wchar_t LogOutgoingConnections[] = L"LogOutgoingConnections";
inline constexpr wchar_t UseAzureInfrastructure[] = L"UseAzureInfrastructure";
inline constexpr wchar_t LanOnUdpOnly[] = L"LanOnUdpOnly";
inline constexpr wchar_t ForceUseHttp[] = L"ForceUseHttp";
inline constexpr wchar_t MaxPacketSizeWithPriorization[] = L"MaxPacketSizeWithPriorization";
inline constexpr wchar_t MaxHttpPacketSizeWithPriorization[] = L"MaxHttpPacketSizeWithPriorization";
inline constexpr wchar_t Tile_Size2[] = L"Tile_Size2";
inline constexpr wchar_t LastSelectedLanguage[] = L"LastSelectedLanguage";
inline constexpr wchar_t CustomRouter[] = L"CustomRouter";
inline constexpr wchar_t Security_AcceptIncoming[] = L"Security_AcceptIncoming";
inline constexpr wchar_t ACFullAccessOnLoginScreen[] = L"ACFullAccessOnLoginScreen";
inline constexpr wchar_t IsManagedDeviceV2[] = L"IsManagedDeviceV2";
inline constexpr wchar_t Security_Limit_Authentication_Level[] =
    L"Security\\Security_Limit_Authentication_Level";
inline constexpr wchar_t OwningManagerAccountRights[] = L"OwningManagerAccountRights";

}  // namespace flnetwork::MachineSettingsKeys
