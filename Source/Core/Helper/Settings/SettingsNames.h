#pragma once

// The names of the core properties that every settings object registers, shared with the components that
// read them. They are plain wide-character arrays, so each converts to the std::wstring the settings
// interface takes.
namespace flhelper::SettingsNames {

inline constexpr wchar_t DeviceAuthenticationToken[] = L"DeviceAuthenticationToken";
inline constexpr wchar_t RequestDeviceAuthenticationToken[] = L"RequestDeviceAuthenticationToken";
inline constexpr wchar_t ClientIC[] = L"ClientIC";
inline constexpr wchar_t ClientID[] = L"ClientID";
inline constexpr wchar_t Gatewayname[] = L"Gatewayname";
inline constexpr wchar_t KeepAliveServerName[] = L"KeepAliveServerName";
inline constexpr wchar_t LogLevelVerboseStarted[] = L"LogLevelVerboseStarted";
inline constexpr wchar_t Logging[] = L"Logging";
inline constexpr wchar_t Log_Level[] = L"Log_Level";
inline constexpr wchar_t Version[] = L"Version";
inline constexpr wchar_t PreviousVersion[] = L"PreviousVersion";
inline constexpr wchar_t Uses_CustomServer[] = L"Uses_CustomServer";
inline constexpr wchar_t IPC_Port_Service[] = L"IPC_Port_Service";
inline constexpr wchar_t UseTestMasterKeys[] = L"UseTestMasterKeys";
inline constexpr wchar_t Service_Installation_Status[] = L"Service_Installation_Status";
inline constexpr wchar_t MIDVersion[] = L"MIDVersion";
inline constexpr wchar_t MIDBetaVersion[] = L"MIDBetaVersion";
inline constexpr wchar_t MIDAttractionGUID[] = L"MIDAttractionGUID";
inline constexpr wchar_t MIDAttractionGUIDBackup[] = L"MIDAttractionGUIDBackup";
inline constexpr wchar_t MIDInitiativeGUID[] = L"MIDInitiativeGUID";
inline constexpr wchar_t MIDForceUpdate[] = L"MIDForceUpdate";
inline constexpr wchar_t ProxyUsername[] = L"ProxyUsername";
inline constexpr wchar_t Proxy_Type[] = L"Proxy_Type";
inline constexpr wchar_t Proxy_IP[] = L"Proxy_IP";
inline constexpr wchar_t SharedMemoryIPC[] = L"SharedMemoryIPC";
inline constexpr wchar_t SharedMemoryIPCFallback[] = L"SharedMemoryIPCFallback";
inline constexpr wchar_t EnableIPv6DNSResolution[] = L"EnableIPv6DNSResolution";
inline constexpr wchar_t CurlVerboseLogging[] = L"CurlVerboseLogging";
inline constexpr wchar_t EnabledProxyAuthMethods[] = L"EnabledProxyAuthMethods";

// The policy key that the core converter turns into the property Logging.
inline constexpr char EnableLoggingPolicyKey[] = "EnableLogging";

}  // namespace flhelper::SettingsNames
