#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Application/AccessControl/FLRCAccessControlViewModel.h"
#include "Application/AccessControl/KeyValueChangeNotifier.h"
#include "Core/Helper/Signals/ObservableProperty.h"
#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"

namespace flapplication {

// Shows the remote-control rules of one side (flclientbase::RCAccessControl) to the preference views in the
// view's numbering and writes their edits back. The record lives in a shared container; the derived
// properties read it. Pulls, pushes and every replacement of the record are a change of "accessControl":
// each derived property is told once when the change ends ("custom" through "accessControlType"). A per-right
// setter tells its own property. Writes through the pointer of accessControl() are not announced.
//
// The rules are loaded from and stored to the settings that hold the side's keys (see
// AccessControlSettingsSource); a push also writes whether connections of that side are accepted at all,
// through the user-defaults bridge. Main thread only.
class AccessControlWrapper : public FLRCAccessControlViewModel {
public:
    static constexpr int64_t KindClient = 0;
    static constexpr int64_t KindServer = 1;

    // The keys a derived key depends on; built once per process.
    static std::vector<std::string_view> keyPathsForValuesAffectingValueForKey(std::string_view key);

    // Kind 0 client, 1 server; another kind has no enforced keys and uses the server side's settings.
    // Starts with the rules of type 0 ("Full Access").
    explicit AccessControlWrapper(int64_t accessControlKind);
    ~AccessControlWrapper() override;

    std::shared_ptr<FLAccessControlViewModel> copyWithZone() const override;
    // "<AccessControlWrapper: 0x...>" followed by the type and every right in words, one line each.
    std::wstring description() const;

    // The record inside the container; valid while the container holds it.
    flclientbase::RCAccessControl* accessControl() const;
    // Replaces the container's record by a new shared copy of `record`.
    void setAccessControl(const flclientbase::RCAccessControl& record);
    // A container sharing the record.
    flclientbase::SharedPointerContainer wrappedAccessControl() const { return m_wrappedAccessControl; }
    // The container must hold an flclientbase::RCAccessControl; an empty one is refused with a log line and
    // the record stays.
    void setWrappedAccessControl(const flclientbase::SharedPointerContainer& container);

    bool isServer() const { return m_accessControlKind == KindServer; }
    int64_t accessControlKind() const override { return m_accessControlKind; }
    bool custom() const override;
    const std::vector<std::wstring>& keysAffectingEnforced() const override {
        return m_keysAffectingEnforced;
    }
    const std::vector<std::string>& keysAffectingEquality() const override { return m_keysAffectingEquality; }

    bool isEqualToAccessControl(const FLAccessControlViewModel* other) const override;
    void pullAccessControls() override;
    void pushAccessControls() override;
    void applyValuesFromAccessControl(const FLAccessControlViewModel* other) override;

    flhelper::ReadOnlyObservableProperty<int64_t>* integerProperty(std::string_view key) override;
    flhelper::ReadOnlyObservableProperty<bool>* boolProperty(std::string_view key) override;

    // 3 replaces the record by the custom rules stored for the side, 0 to 10 but 3 by the defaults of that
    // type; another value changes nothing.
    int64_t accessControlType() const override;
    void setAccessControlType(int64_t type) override;

    // Each setter changes its right only while the type is custom.
    int64_t fileTransferAccess() const override;
    void setFileTransferAccess(int64_t access) override;
    int64_t remoteControlAccess() const override;
    void setRemoteControlAccess(int64_t access) override;
    int64_t disableRemoteInputAccess() const override;
    void setDisableRemoteInputAccess(int64_t access) override;
    int64_t changeDirectionAccess() const override;
    void setChangeDirectionAccess(int64_t access) override;
    int64_t controlRemoteFLAccess() const override;
    void setControlRemoteFLAccess(int64_t access) override;
    int64_t allowVPNAccess() const override;
    void setAllowVPNAccess(int64_t access) override;
    int64_t allowPartnerViewDesktopAccess() const override;
    void setAllowPartnerViewDesktopAccess(int64_t access) override;
    int64_t shareMyFilesAccess() const override;
    void setShareMyFilesAccess(int64_t access) override;
    int64_t shareFilesWithMeAccess() const override;
    void setShareFilesWithMeAccess(int64_t access) override;
    int64_t printOnMyPrinterAccess() const override;
    void setPrintOnMyPrinterAccess(int64_t access) override;
    int64_t printOnRemotePrinterAccess() const override;
    void setPrintOnRemotePrinterAccess(int64_t access) override;
    // 2 (denied) while the record has no ExecuteScripts right; the setter stores a present value.
    int64_t executeScriptsAccess() const override;
    void setExecuteScriptsAccess(int64_t access) override;
    // Under any type.
    bool disableRemoteInputAtStart() const override;
    void setDisableRemoteInputAtStart(bool disable) override;

    // Core <-> view. Access: core 0, 1, 2 the same, 3 shows as 2, another as 1; view 0 and 2 the same,
    // another stored as 1. Kind: 0 the same, another 1. Type: 0 to 10 the same, core 11 shows as 9, another
    // as 1; view 0 to 10 the same, another stored as 1.
    static int64_t convertToFLAccessControlAccess(int32_t access);
    static int32_t convertFromFLAccessControlAccess(int64_t access);
    static int64_t convertToFLAccessControlKind(int32_t kind);
    static int32_t convertFromFLAccessControlKind(int64_t kind);
    static int64_t convertToFLAccessControlPredefinedType(uint32_t type);
    static uint32_t convertFromFLAccessControlPredefinedType(int64_t type);

private:
    using Setter = void (flclientbase::RCAccessControl::*)(int32_t);
    using Getter = int32_t (flclientbase::RCAccessControl::*)() const;

    int64_t GetAccess(Getter getter) const;
    void SetAccess(std::string_view key, Setter setter, int64_t access);
    // The core side whose settings this wrapper loads and stores.
    int32_t SettingsSide() const;
    void RegisterObservableKeys();

    const int64_t m_accessControlKind;
    const std::vector<std::wstring> m_keysAffectingEnforced;
    const std::vector<std::string> m_keysAffectingEquality;
    flclientbase::SharedPointerContainer m_wrappedAccessControl;

    KeyValueChangeNotifier m_notifier;
    flhelper::ObservableProperty<int64_t> m_accessControlType;
    flhelper::ObservableProperty<int64_t> m_fileTransferAccess;
    flhelper::ObservableProperty<int64_t> m_remoteControlAccess;
    flhelper::ObservableProperty<int64_t> m_disableRemoteInputAccess;
    flhelper::ObservableProperty<int64_t> m_changeDirectionAccess;
    flhelper::ObservableProperty<int64_t> m_controlRemoteFLAccess;
    flhelper::ObservableProperty<int64_t> m_allowVPNAccess;
    flhelper::ObservableProperty<int64_t> m_allowPartnerViewDesktopAccess;
    flhelper::ObservableProperty<int64_t> m_shareMyFilesAccess;
    flhelper::ObservableProperty<int64_t> m_shareFilesWithMeAccess;
    flhelper::ObservableProperty<int64_t> m_printOnMyPrinterAccess;
    flhelper::ObservableProperty<int64_t> m_printOnRemotePrinterAccess;
    flhelper::ObservableProperty<int64_t> m_executeScriptsAccess;
    flhelper::ObservableProperty<bool> m_disableRemoteInputAtStart;
    flhelper::ObservableProperty<bool> m_custom;
    std::vector<std::pair<std::string_view, flhelper::ObservableProperty<int64_t>*>> m_integerProperties;
    std::vector<std::pair<std::string_view, flhelper::ObservableProperty<bool>*>> m_boolProperties;
};

}  // namespace flapplication
