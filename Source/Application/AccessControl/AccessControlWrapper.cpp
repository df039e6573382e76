#include "Application/AccessControl/AccessControlWrapper.h"

#include <array>
#include <cwchar>

#include "Application/AccessControl/AccessControlSettingsSource.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/AccessControl/AccessControlTexts.h"
#include "Core/Settings/AccessControl/ClientAccessControl.h"
#include "Core/Settings/AccessControl/RCAccessControlSettings.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"

namespace flapplication {

namespace {

using flclientbase::RCAccessControl;

constexpr std::string_view kAccessControl = "accessControl";
constexpr std::string_view kAccessControlType = "accessControlType";

// Every derived key but "custom" depends on "accessControl".
constexpr std::array<std::string_view, 14> kRecordKeys = {
    "accessControlType",      "fileTransferAccess",
    "remoteControlAccess",    "disableRemoteInputAccess",
    "changeDirectionAccess",  "controlRemoteFLAccess",
    "allowVPNAccess",         "allowPartnerViewDesktopAccess",
    "shareMyFilesAccess",     "shareFilesWithMeAccess",
    "printOnMyPrinterAccess", "printOnRemotePrinterAccess",
    "executeScriptsAccess",   "disableRemoteInputAtStart",
};

// The side's "accept connections at all" default written by a push; nothing for another kind.
const wchar_t* ConnectionDefaultKey(int64_t kind) {
    if (kind == AccessControlWrapper::KindServer) return L"Security_AcceptIncoming";
    if (kind == AccessControlWrapper::KindClient) return L"AccessControl\\AC_AllowOutgoingConnections";
    return nullptr;
}

std::vector<std::wstring> EnforcedKeys(int64_t kind) {
    if (kind == AccessControlWrapper::KindClient)
        return {flshared::ClientAccessControlKeys().accessControlType};
    if (kind == AccessControlWrapper::KindServer)
        return {flshared::ServerAccessControlKeys().accessControlType};
    return {};
}

const flshared::AccessControlKeys& KeysOfSide(int32_t side) {
    return side == flshared::RCAccessControlSettings::SideClient ? flshared::ClientAccessControlKeys()
                                                                 : flshared::ServerAccessControlKeys();
}

}  // namespace

std::vector<std::string_view> AccessControlWrapper::keyPathsForValuesAffectingValueForKey(
    std::string_view key) {
    static const std::vector<std::string_view> kFromRecord = {kAccessControl};
    static const std::vector<std::string_view> kFromType = {kAccessControlType};
    if (key == "custom") return kFromType;
    for (const std::string_view recordKey : kRecordKeys)
        if (key == recordKey) return kFromRecord;
    return {};
}

AccessControlWrapper::AccessControlWrapper(int64_t accessControlKind)
    : m_accessControlKind(accessControlKind),
      m_keysAffectingEnforced(EnforcedKeys(accessControlKind)),
      m_keysAffectingEquality{std::string(kAccessControlType)},
      m_wrappedAccessControl(std::make_shared<RCAccessControl>(RCAccessControl::TypeFullAccess)),
      m_notifier(&AccessControlWrapper::keyPathsForValuesAffectingValueForKey) {
    RegisterObservableKeys();
}

AccessControlWrapper::~AccessControlWrapper() = default;

void AccessControlWrapper::RegisterObservableKeys() {
    const auto addInteger = [this](std::string_view key, flhelper::ObservableProperty<int64_t>& property,
                                   int64_t (AccessControlWrapper::*getter)() const) {
        property.Set((this->*getter)());
        m_integerProperties.emplace_back(key, &property);
        m_notifier.RegisterKey(std::string(key),
                               [this, &property, getter] { property.Set((this->*getter)()); });
    };
    const auto addBool = [this](std::string_view key, flhelper::ObservableProperty<bool>& property,
                                bool (AccessControlWrapper::*getter)() const) {
        property.Set((this->*getter)());
        m_boolProperties.emplace_back(key, &property);
        m_notifier.RegisterKey(std::string(key),
                               [this, &property, getter] { property.Set((this->*getter)()); });
    };
    addInteger(kRecordKeys[0], m_accessControlType, &AccessControlWrapper::accessControlType);
    addInteger(kRecordKeys[1], m_fileTransferAccess, &AccessControlWrapper::fileTransferAccess);
    addInteger(kRecordKeys[2], m_remoteControlAccess, &AccessControlWrapper::remoteControlAccess);
    addInteger(kRecordKeys[3], m_disableRemoteInputAccess, &AccessControlWrapper::disableRemoteInputAccess);
    addInteger(kRecordKeys[4], m_changeDirectionAccess, &AccessControlWrapper::changeDirectionAccess);
    addInteger(kRecordKeys[5], m_controlRemoteFLAccess, &AccessControlWrapper::controlRemoteFLAccess);
    addInteger(kRecordKeys[6], m_allowVPNAccess, &AccessControlWrapper::allowVPNAccess);
    addInteger(kRecordKeys[7], m_allowPartnerViewDesktopAccess,
               &AccessControlWrapper::allowPartnerViewDesktopAccess);
    addInteger(kRecordKeys[8], m_shareMyFilesAccess, &AccessControlWrapper::shareMyFilesAccess);
    addInteger(kRecordKeys[9], m_shareFilesWithMeAccess, &AccessControlWrapper::shareFilesWithMeAccess);
    addInteger(kRecordKeys[10], m_printOnMyPrinterAccess, &AccessControlWrapper::printOnMyPrinterAccess);
    addInteger(kRecordKeys[11], m_printOnRemotePrinterAccess,
               &AccessControlWrapper::printOnRemotePrinterAccess);
    addInteger(kRecordKeys[12], m_executeScriptsAccess, &AccessControlWrapper::executeScriptsAccess);
    addBool(kRecordKeys[13], m_disableRemoteInputAtStart, &AccessControlWrapper::disableRemoteInputAtStart);
    addBool("custom", m_custom, &AccessControlWrapper::custom);
}

std::shared_ptr<FLAccessControlViewModel> AccessControlWrapper::copyWithZone() const {
    auto copy = std::make_shared<AccessControlWrapper>(m_accessControlKind);
    copy->setAccessControl(*accessControl());
    return copy;
}

std::wstring AccessControlWrapper::description() const {
    std::array<wchar_t, 64> base{};
    std::swprintf(base.data(), base.size(), L"<AccessControlWrapper: %p>", static_cast<const void*>(this));
    const RCAccessControl& record = *accessControl();
    std::wstring text = base.data();
    text += L"\ntype: " + flshared::AccessControlTypeToString(record.GetAccessControlType());
    const auto line = [&text](const wchar_t* name, std::optional<int32_t> value) {
        text += L"\n";
        text += name;
        text += L": " + flshared::AccessValueToString(value);
    };
    line(L"fileTransferString", record.GetFileTransfer());
    line(L"remoteControlString", record.GetRemoteControl());
    line(L"disableRemoteInputString", record.GetAllowDisableRemoteInput());
    line(L"changeDirectionString", record.GetSwitchSides());
    line(L"controlRemoteFLString", record.GetControlRemoteFL());
    line(L"allowVPNString", record.GetAllowVPN());
    line(L"allowPartnerViewDesktopString", record.GetAllowPartnerViewDesktop());
    line(L"shareMyFilesString", record.GetShareMyFiles());
    line(L"shareFilesWithMeString", record.GetShareFilesWithMe());
    line(L"printOnMyPrinterString", record.GetPrintOnMyPrinters());
    line(L"printOnRemotePrinterString", record.GetPrintOnRemotePrinters());
    line(L"executeScriptsString", record.GetExecuteScripts());
    return text;
}

RCAccessControl* AccessControlWrapper::accessControl() const {
    return static_cast<RCAccessControl*>(m_wrappedAccessControl.sharedPointer().get());
}

void AccessControlWrapper::setAccessControl(const RCAccessControl& record) {
    KeyValueChangeNotifier::Change change(m_notifier, kAccessControl);
    m_wrappedAccessControl.setSharedPointer(std::make_shared<RCAccessControl>(record));
}

void AccessControlWrapper::setWrappedAccessControl(const flclientbase::SharedPointerContainer& container) {
    if (!container.sharedPointer()) {
        FL_LOG(LogLevelError, L"AccessControlWrapper::setWrappedAccessControl: empty container refused");
        return;
    }
    KeyValueChangeNotifier::Change change(m_notifier, kAccessControl);
    m_wrappedAccessControl = container;
}

bool AccessControlWrapper::custom() const { return accessControlType() == RCAccessControl::TypeCustom; }

bool AccessControlWrapper::isEqualToAccessControl(const FLAccessControlViewModel* other) const {
    const auto* wrapper = dynamic_cast<const AccessControlWrapper*>(other);
    return wrapper && *accessControl() == *wrapper->accessControl();
}

void AccessControlWrapper::pullAccessControls() {
    KeyValueChangeNotifier::Change change(m_notifier, kAccessControl);
    const int32_t side = SettingsSide();
    const flshared::RCAccessControlSettings settings(
        AccessControlSettingsSource::SettingsHoldingKey(KeysOfSide(side).accessControlType));
    m_wrappedAccessControl.setSharedPointer(std::make_shared<RCAccessControl>(settings.Load(side)));
}

void AccessControlWrapper::pushAccessControls() {
    KeyValueChangeNotifier::Change change(m_notifier, kAccessControl);
    const int32_t side = SettingsSide();
    const RCAccessControl& record = *accessControl();
    const flshared::RCAccessControlSettings settings(
        AccessControlSettingsSource::SettingsHoldingKey(KeysOfSide(side).accessControlType));
    settings.Save(side, record);

    const bool allow = !(record.GetFileTransfer() == RCAccessControl::AccessDenied &&
                         record.GetAllowPartnerViewDesktop() == RCAccessControl::AccessDenied);
    if (const wchar_t* key = ConnectionDefaultKey(m_accessControlKind))
        flsettings::flUserDefaults()->setBool(allow, key);
}

void AccessControlWrapper::applyValuesFromAccessControl(const FLAccessControlViewModel* other) {
    const auto* wrapper = dynamic_cast<const AccessControlWrapper*>(other);
    if (!wrapper) return;
    // A copy first: the other may share this wrapper's record.
    const RCAccessControl record = *wrapper->accessControl();
    setAccessControl(record);
}

flhelper::ReadOnlyObservableProperty<int64_t>* AccessControlWrapper::integerProperty(std::string_view key) {
    for (const auto& [name, property] : m_integerProperties)
        if (name == key) return property;
    return nullptr;
}

flhelper::ReadOnlyObservableProperty<bool>* AccessControlWrapper::boolProperty(std::string_view key) {
    for (const auto& [name, property] : m_boolProperties)
        if (name == key) return property;
    return nullptr;
}

int64_t AccessControlWrapper::accessControlType() const {
    return convertToFLAccessControlPredefinedType(accessControl()->GetAccessControlType());
}

void AccessControlWrapper::setAccessControlType(int64_t type) {
    if (type == RCAccessControl::TypeCustom) {
        const int32_t side = SettingsSide();
        const flshared::RCAccessControlSettings settings(
            AccessControlSettingsSource::SettingsHoldingKey(KeysOfSide(side).accessControlType));
        setAccessControl(settings.LoadCustom(side));
    } else if (type >= RCAccessControl::TypeFullAccess && type <= RCAccessControl::TypeDenyAccess) {
        setAccessControl(RCAccessControl(static_cast<uint32_t>(type)));
    }
}

int64_t AccessControlWrapper::GetAccess(Getter getter) const {
    return convertToFLAccessControlAccess((accessControl()->*getter)());
}

void AccessControlWrapper::SetAccess(std::string_view key, Setter setter, int64_t access) {
    KeyValueChangeNotifier::Change change(m_notifier, key);
    (accessControl()->*setter)(convertFromFLAccessControlAccess(access));
}

int32_t AccessControlWrapper::SettingsSide() const {
    return convertFromFLAccessControlKind(m_accessControlKind);
}

int64_t AccessControlWrapper::fileTransferAccess() const {
    return GetAccess(&RCAccessControl::GetFileTransfer);
}
void AccessControlWrapper::setFileTransferAccess(int64_t access) {
    SetAccess("fileTransferAccess", &RCAccessControl::SetFileTransfer, access);
}
int64_t AccessControlWrapper::remoteControlAccess() const {
    return GetAccess(&RCAccessControl::GetRemoteControl);
}
void AccessControlWrapper::setRemoteControlAccess(int64_t access) {
    SetAccess("remoteControlAccess", &RCAccessControl::SetRemoteControl, access);
}
int64_t AccessControlWrapper::disableRemoteInputAccess() const {
    return GetAccess(&RCAccessControl::GetAllowDisableRemoteInput);
}
void AccessControlWrapper::setDisableRemoteInputAccess(int64_t access) {
    SetAccess("disableRemoteInputAccess", &RCAccessControl::SetAllowDisableRemoteInput, access);
}
int64_t AccessControlWrapper::changeDirectionAccess() const {
    return GetAccess(&RCAccessControl::GetSwitchSides);
}
void AccessControlWrapper::setChangeDirectionAccess(int64_t access) {
    SetAccess("changeDirectionAccess", &RCAccessControl::SetSwitchSides, access);
}
int64_t AccessControlWrapper::controlRemoteFLAccess() const {
    return GetAccess(&RCAccessControl::GetControlRemoteFL);
}
void AccessControlWrapper::setControlRemoteFLAccess(int64_t access) {
    SetAccess("controlRemoteFLAccess", &RCAccessControl::SetControlRemoteFL, access);
}
int64_t AccessControlWrapper::allowVPNAccess() const { return GetAccess(&RCAccessControl::GetAllowVPN); }
void AccessControlWrapper::setAllowVPNAccess(int64_t access) {
    SetAccess("allowVPNAccess", &RCAccessControl::SetAllowVPN, access);
}
int64_t AccessControlWrapper::allowPartnerViewDesktopAccess() const {
    return GetAccess(&RCAccessControl::GetAllowPartnerViewDesktop);
}
void AccessControlWrapper::setAllowPartnerViewDesktopAccess(int64_t access) {
    SetAccess("allowPartnerViewDesktopAccess", &RCAccessControl::SetAllowPartnerViewDesktop, access);
}
int64_t AccessControlWrapper::shareMyFilesAccess() const {
    return GetAccess(&RCAccessControl::GetShareMyFiles);
}
void AccessControlWrapper::setShareMyFilesAccess(int64_t access) {
    SetAccess("shareMyFilesAccess", &RCAccessControl::SetShareMyFiles, access);
}
int64_t AccessControlWrapper::shareFilesWithMeAccess() const {
    return GetAccess(&RCAccessControl::GetShareFilesWithMe);
}
void AccessControlWrapper::setShareFilesWithMeAccess(int64_t access) {
    SetAccess("shareFilesWithMeAccess", &RCAccessControl::SetShareFilesWithMe, access);
}
int64_t AccessControlWrapper::printOnMyPrinterAccess() const {
    return GetAccess(&RCAccessControl::GetPrintOnMyPrinters);
}
void AccessControlWrapper::setPrintOnMyPrinterAccess(int64_t access) {
    SetAccess("printOnMyPrinterAccess", &RCAccessControl::SetPrintOnMyPrinters, access);
}
int64_t AccessControlWrapper::printOnRemotePrinterAccess() const {
    return GetAccess(&RCAccessControl::GetPrintOnRemotePrinters);
}
void AccessControlWrapper::setPrintOnRemotePrinterAccess(int64_t access) {
    SetAccess("printOnRemotePrinterAccess", &RCAccessControl::SetPrintOnRemotePrinters, access);
}

int64_t AccessControlWrapper::executeScriptsAccess() const {
    return convertToFLAccessControlAccess(
        accessControl()->GetExecuteScripts().value_or(RCAccessControl::AccessDenied));
}

void AccessControlWrapper::setExecuteScriptsAccess(int64_t access) {
    KeyValueChangeNotifier::Change change(m_notifier, "executeScriptsAccess");
    accessControl()->SetExecuteScripts(convertFromFLAccessControlAccess(access));
}

bool AccessControlWrapper::disableRemoteInputAtStart() const { return accessControl()->GetCustomFlag(); }

void AccessControlWrapper::setDisableRemoteInputAtStart(bool disable) {
    KeyValueChangeNotifier::Change change(m_notifier, "disableRemoteInputAtStart");
    accessControl()->SetDisableRemoteInputAtStart(disable);
}

int64_t AccessControlWrapper::convertToFLAccessControlAccess(int32_t access) {
    switch (access) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
        case 3:
            return 2;
        default:
            return 1;
    }
}

int32_t AccessControlWrapper::convertFromFLAccessControlAccess(int64_t access) {
    if (access == 0) return RCAccessControl::AccessAllowed;
    if (access == 2) return RCAccessControl::AccessDenied;
    return RCAccessControl::AccessAfterConfirmation;
}

int64_t AccessControlWrapper::convertToFLAccessControlKind(int32_t kind) { return kind == 0 ? 0 : 1; }

int32_t AccessControlWrapper::convertFromFLAccessControlKind(int64_t kind) { return kind == 0 ? 0 : 1; }

int64_t AccessControlWrapper::convertToFLAccessControlPredefinedType(uint32_t type) {
    if (type <= 10) return type;
    if (type == 11) return 9;
    return 1;
}

uint32_t AccessControlWrapper::convertFromFLAccessControlPredefinedType(int64_t type) {
    return type >= 0 && type <= 10 ? static_cast<uint32_t>(type) : 1;
}

}  // namespace flapplication
