#include "Core/Settings/ClientSettings/ClientSettings.h"

#include <utility>

#include "Core/Helper/SessionState/ClientSettingsProperties.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/ClientSettings/ClientSettingsConverter.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"

namespace flclientbase {

using flsettings::PropertyFlags;
using flsettings::SettingValue;
namespace Flag = flsettings::PropertyFlag;

namespace {

// The attribute word of a client setting: kept locally, neither synchronised nor remoteable.
constexpr PropertyFlags Local = 0x40000001;

}  // namespace

ClientSettings::ClientSettings(const std::wstring& name, PropertyFlags flags, const ConverterList& converters,
                               flsettings::RegistryView view)
    : flhelper::Settings(name, flags, WithClientConverter(converters), view) {
    RegisterProperties();
}

ClientSettings::ClientSettings(const std::wstring& name, PropertyFlags flags, const ConverterList& converters,
                               flsettings::RegistryView view, std::shared_ptr<flsettings::IStorage> storage,
                               bool machineDomainStorage)
    : flhelper::Settings(name, flags, WithClientConverter(converters), view, std::move(storage),
                         machineDomainStorage) {
    RegisterProperties();
}

ClientSettings::~ClientSettings() = default;

ClientSettings::ConverterList ClientSettings::WithClientConverter(const ConverterList& converters) {
    ConverterList all = converters;
    all.push_back(std::make_shared<ClientSettingsConverter>());
    return all;
}

void ClientSettings::RegisterProperties() { RegisterClientSettingsProperties(); }

void ClientSettings::RegisterClientSettingsProperties() {
    namespace K = ClientSettingsKeys;
    // The restore-session settings have one table, shared with the session-state helpers.
    flsystem::RegisterClientSettingsProperties(static_cast<flhelper::Settings&>(*this));

    const SettingValue noText{std::wstring()};
    const SettingValue noBytes{flstd::ByteArrayTuple{}};
    const SettingValue noTexts{std::vector<std::wstring>()};
    const SettingValue noInts{std::vector<int32_t>()};
    const SettingValue zero{int32_t{0}};
    const SettingValue no{false};
    const SettingValue yes{true};
    const PropertyFlags text = Flag::KindString | Local;
    const PropertyFlags integer = Flag::KindInt32 | Local;
    const PropertyFlags boolean = Flag::KindBool | Local;
    const PropertyFlags texts = Flag::KindVector | Flag::KindString | Local;
    const PropertyFlags ints = Flag::KindVector | Flag::KindInt32 | Local;

    struct Row {
        const wchar_t* name;
        SettingValue defaultValue;
        PropertyFlags flags;
    };
    const Row rows[] = {
        {K::Is_Logged_In, no, boolean},
        {K::PublicIP, noText, text},
        {K::PublicIPCountry, noText, text},
        {K::Always_Online, no, boolean},
        {K::useUDP, yes, boolean},
        {K::LanOnly, no, boolean},
        {K::NetworkAvail, no, boolean},
        {K::General_DirectLAN, no, boolean},
        {K::MultiUserSupport, no, boolean},
        {K::ClientIdOfSession, zero, integer},
        {K::ClientIDOfTSUser, zero, integer},
        {K::ClientIDOfServer, zero, integer},
        {K::ConnectionHistory, noInts, ints},
        {K::HideOnlineStateOfFL, no, boolean},
        {K::ChatToThisMachine, no, boolean},
        {K::IsManagedDevice, no, boolean},
        {K::WriteAuditLog, no, boolean},
        // The proxy password is a secret: the storage keeps it only encrypted.
        {K::ProxyPasswordAES, noText, text | Flag::StoredEncrypted},
        {K::ProxyAutoList, noTexts, texts},
        {K::ForceManualProxy, no, boolean},
        {K::ActiveSessionCount, zero, integer},
        {K::ConfigurationEnvironment, zero, integer},
        {K::EnableSessionSecurityBlockConditions, yes, boolean},
        {K::ConfigurationEnableSessionSecurityBlockConditions, no, boolean},
        {K::LocalSessionSecurityPermissionSet, noText, text},
        {K::UseWhitelist, no, boolean},
        {K::Whitelist, noTexts, texts},
        {K::Blacklist, noTexts, texts},
        {K::WhitelistBuddy, noTexts, texts},
        {K::BlacklistBuddy, noTexts, texts},
        {K::WhitelistCompany, noTexts, texts},
        {K::BlacklistCompany, noTexts, texts},
        {K::WhitelistBuddyAccountID, noInts, ints},
        {K::BlacklistBuddyAccountID, noInts, ints},
        {K::WhitelistCompanyID, noInts, ints},
        {K::BlacklistCompanyID, noInts, ints},
        {K::Apply_Blacklist_Or_Whitelist_On_Meeting, SettingValue(flversion::IsHostEdition()), boolean},
        {K::ClientStatisticsDebug, noText, text},
        {K::EnableTestAutomation, no, boolean},
    };
    for (const Row& row : rows) RegisterProperty(row.name, row.defaultValue, row.flags);
}

}  // namespace flclientbase
