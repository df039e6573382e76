#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Application/AccessControl/FLMeetingAccessControlViewModel.h"
#include "Application/AccessControl/KeyValueChangeNotifier.h"
#include "Core/Helper/Signals/ObservableProperty.h"
#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"
#include "Core/Settings/AccessControl/MeetingAccessControlSettings.h"

namespace flapplication {

// Shows this user's meeting rules (flshared::MeetingAccessControlSettings) to the preference views in the
// view's numbering and writes their edits back to the user settings. Pulls, pushes and every replacement of
// the record are a change of "meetingAccessControl": "accessControlType" and, through it, "custom" are told
// once when the change ends. changeAccess changes a right in place and tells nobody (no property shows a
// single right). Main thread only.
class MeetingAccessControlWrapper : public FLMeetingAccessControlViewModel {
public:
    // The keys a derived key depends on; built once per process.
    static std::vector<std::string_view> keyPathsForValuesAffectingValueForKey(std::string_view key);

    // Starts with the rules of meeting type 0.
    MeetingAccessControlWrapper();
    ~MeetingAccessControlWrapper() override;

    std::shared_ptr<FLAccessControlViewModel> copyWithZone() const override;

    // The record inside the container; valid while the container holds it.
    flshared::MeetingAccessControlSettings* meetingAccessControl() const;
    // Replaces the container's record by a new shared copy of `record`.
    void setMeetingAccessControl(const flshared::MeetingAccessControlSettings& record);
    flclientbase::SharedPointerContainer wrappedMeetingAccessControl() const {
        return m_wrappedMeetingAccessControl;
    }
    // The container must hold an flshared::MeetingAccessControlSettings; an empty one is refused with a log
    // line and the record stays.
    void setWrappedMeetingAccessControl(const flclientbase::SharedPointerContainer& container);

    bool custom() const override;
    const std::vector<std::wstring>& keysAffectingEnforced() const override {
        return m_keysAffectingEnforced;
    }
    const std::vector<std::string>& keysAffectingEquality() const override { return m_keysAffectingEquality; }

    // The eight rights, not the meeting type.
    bool isEqualToAccessControl(const FLAccessControlViewModel* other) const override;
    // Reloads the record in place from the user settings (nothing without them).
    void pullAccessControls() override;
    void pushAccessControls() override;
    void applyValuesFromAccessControl(const FLAccessControlViewModel* other) override;

    flhelper::ReadOnlyObservableProperty<int64_t>* integerProperty(std::string_view key) override;
    flhelper::ReadOnlyObservableProperty<bool>* boolProperty(std::string_view key) override;

    // The right at the position of the view's right type, in the view's numbering.
    int64_t accessForType(int64_t rightType) const override;
    // Sets that right whatever the meeting type.
    void changeAccess(int64_t access, int64_t rightType) override;

    // 0, 1 and 3 replace the record by the defaults of that meeting type, 2 by the custom rules stored in
    // the user settings; another value changes nothing.
    int64_t accessControlType() const override;
    void setAccessControlType(int64_t type) override;

    // Core <-> view. Access: 0 the same, another 1. Right position: core 0 to 7 the same, another 7; view 0
    // to 6 the same, another 7. Meeting type: 0 to 3 the same, another 2.
    static int64_t convertToFLMeetingAccessControlAccess(uint8_t access);
    static uint8_t convertFromFLMeetingAccessControlAccess(int64_t access);
    static int64_t convertToFLMeetingAccessControlType(int32_t position);
    static int32_t convertFromFLMeetingAccessControlType(int64_t rightType);
    static int64_t convertToFLMeetingAccessControlPredefinedType(int32_t type);
    static int32_t convertFromFLMeetingAccessControlPredefinedType(int64_t type);

private:
    const std::vector<std::wstring> m_keysAffectingEnforced;
    const std::vector<std::string> m_keysAffectingEquality;
    flclientbase::SharedPointerContainer m_wrappedMeetingAccessControl;

    KeyValueChangeNotifier m_notifier;
    flhelper::ObservableProperty<int64_t> m_accessControlType;
    flhelper::ObservableProperty<bool> m_custom;
};

}  // namespace flapplication
