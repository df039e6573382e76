#pragma once

// The names of the client settings (registered by flclientbase::ClientSettings on every client, user and
// machine settings object).
namespace flclientbase::ClientSettingsKeys {

inline constexpr wchar_t Is_Logged_In[] = L"Is_Logged_In";
inline constexpr wchar_t PublicIP[] = L"PublicIP";
inline constexpr wchar_t PublicIPCountry[] = L"PublicIPCountry";
inline constexpr wchar_t Always_Online[] = L"Always_Online";
inline constexpr wchar_t useUDP[] = L"useUDP";
inline constexpr wchar_t LanOnly[] = L"LanOnly";
inline constexpr wchar_t NetworkAvail[] = L"NetworkAvail";
inline constexpr wchar_t General_DirectLAN[] = L"General_DirectLAN";
inline constexpr wchar_t MultiUserSupport[] = L"MultiUserSupport";
inline constexpr wchar_t ClientIdOfSession[] = L"ClientIdOfSession";
inline constexpr wchar_t ClientIDOfTSUser[] = L"ClientIDOfTSUser";
inline constexpr wchar_t ClientIDOfServer[] = L"ClientIDOfServer";
inline constexpr wchar_t ConnectionHistory[] = L"ConnectionHistory";
inline constexpr wchar_t HideOnlineStateOfFL[] = L"HideOnlineStateOfFL";
inline constexpr wchar_t ChatToThisMachine[] = L"ChatToThisMachine";
inline constexpr wchar_t IsManagedDevice[] = L"IsManagedDevice";
inline constexpr wchar_t WriteAuditLog[] = L"WriteAuditLog";
inline constexpr wchar_t ProxyPasswordAES[] = L"ProxyPasswordAES";
inline constexpr wchar_t ProxyAutoList[] = L"ProxyAutoList";
inline constexpr wchar_t ForceManualProxy[] = L"ForceManualProxy";
inline constexpr wchar_t ActiveSessionCount[] = L"ActiveSessionCount";
inline constexpr wchar_t ConfigurationEnvironment[] = L"ConfigurationEnvironment";
inline constexpr wchar_t EnableSessionSecurityBlockConditions[] = L"EnableSessionSecurityBlockConditions";
inline constexpr wchar_t ConfigurationEnableSessionSecurityBlockConditions[] =
    L"ConfigurationEnableSessionSecurityBlockConditions";
inline constexpr wchar_t LocalSessionSecurityPermissionSet[] = L"LocalSessionSecurityPermissionSet";
inline constexpr wchar_t UseWhitelist[] = L"UseWhitelist";
inline constexpr wchar_t Whitelist[] = L"Whitelist";
inline constexpr wchar_t Blacklist[] = L"Blacklist";
inline constexpr wchar_t WhitelistBuddy[] = L"WhitelistBuddy";
inline constexpr wchar_t BlacklistBuddy[] = L"BlacklistBuddy";
inline constexpr wchar_t WhitelistCompany[] = L"WhitelistCompany";
inline constexpr wchar_t BlacklistCompany[] = L"BlacklistCompany";
inline constexpr wchar_t WhitelistBuddyAccountID[] = L"WhitelistBuddyAccountID";
inline constexpr wchar_t BlacklistBuddyAccountID[] = L"BlacklistBuddyAccountID";
inline constexpr wchar_t WhitelistCompanyID[] = L"WhitelistCompanyID";
inline constexpr wchar_t BlacklistCompanyID[] = L"BlacklistCompanyID";
inline constexpr wchar_t Apply_Blacklist_Or_Whitelist_On_Meeting[] =
    L"Apply_Blacklist_Or_Whitelist_On_Meeting";
// Statistics: a non-empty text (with the trusted "UseTestMasterKeys") marks this client's events as debug
// events under that text; test automation marks them as QA events.
inline constexpr wchar_t ClientStatisticsDebug[] = L"ClientStatisticsDebug";
inline constexpr wchar_t EnableTestAutomation[] = L"EnableTestAutomation";

}  // namespace flclientbase::ClientSettingsKeys
