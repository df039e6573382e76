#include "Application/AccessControl/MeetingAccessControlWrapper.h"

#include "Application/AccessControl/AccessControlSettingsSource.h"
#include "Core/Helper/Logging/Logging.h"

namespace flapplication {

namespace {

using flshared::MeetingAccessControlSettings;

constexpr std::string_view kMeetingAccessControl = "meetingAccessControl";
constexpr std::string_view kAccessControlType = "accessControlType";
constexpr std::string_view kCustom = "custom";

std::shared_ptr<flsettings::ISettings> MeetingSettings() {
    return AccessControlSettingsSource::SettingsHoldingKey(
        MeetingAccessControlSettings::AccessControlTypeKey());
}

}  // namespace

std::vector<std::string_view> MeetingAccessControlWrapper::keyPathsForValuesAffectingValueForKey(
    std::string_view key) {
    static const std::vector<std::string_view> kFromRecord = {kMeetingAccessControl};
    static const std::vector<std::string_view> kFromType = {kAccessControlType};
    if (key == kAccessControlType) return kFromRecord;
    if (key == kCustom) return kFromType;
    return {};
}

MeetingAccessControlWrapper::MeetingAccessControlWrapper()
    : m_keysAffectingEnforced{MeetingAccessControlSettings::AccessControlTypeKey()},
      m_keysAffectingEquality{std::string(kAccessControlType)},
      m_wrappedMeetingAccessControl(std::make_shared<MeetingAccessControlSettings>(0)),
      m_notifier(&MeetingAccessControlWrapper::keyPathsForValuesAffectingValueForKey),
      m_accessControlType(accessControlType()),
      m_custom(custom()) {
    m_notifier.RegisterKey(std::string(kAccessControlType),
                           [this] { m_accessControlType.Set(accessControlType()); });
    m_notifier.RegisterKey(std::string(kCustom), [this] { m_custom.Set(custom()); });
}

MeetingAccessControlWrapper::~MeetingAccessControlWrapper() = default;

std::shared_ptr<FLAccessControlViewModel> MeetingAccessControlWrapper::copyWithZone() const {
    auto copy = std::make_shared<MeetingAccessControlWrapper>();
    copy->setMeetingAccessControl(*meetingAccessControl());
    return copy;
}

MeetingAccessControlSettings* MeetingAccessControlWrapper::meetingAccessControl() const {
    return static_cast<MeetingAccessControlSettings*>(m_wrappedMeetingAccessControl.sharedPointer().get());
}

void MeetingAccessControlWrapper::setMeetingAccessControl(const MeetingAccessControlSettings& record) {
    KeyValueChangeNotifier::Change change(m_notifier, kMeetingAccessControl);
    m_wrappedMeetingAccessControl.setSharedPointer(std::make_shared<MeetingAccessControlSettings>(record));
}

void MeetingAccessControlWrapper::setWrappedMeetingAccessControl(
    const flclientbase::SharedPointerContainer& container) {
    if (!container.sharedPointer()) {
        FL_LOG(LogLevelError,
               L"MeetingAccessControlWrapper::setWrappedMeetingAccessControl: empty container refused");
        return;
    }
    KeyValueChangeNotifier::Change change(m_notifier, kMeetingAccessControl);
    m_wrappedMeetingAccessControl = container;
}

bool MeetingAccessControlWrapper::custom() const {
    return accessControlType() == MeetingAccessControlSettings::TypeCustom;
}

bool MeetingAccessControlWrapper::isEqualToAccessControl(const FLAccessControlViewModel* other) const {
    const auto* wrapper = dynamic_cast<const MeetingAccessControlWrapper*>(other);
    return wrapper && *meetingAccessControl() == *wrapper->meetingAccessControl();
}

void MeetingAccessControlWrapper::pullAccessControls() {
    KeyValueChangeNotifier::Change change(m_notifier, kMeetingAccessControl);
    meetingAccessControl()->ReadFromSettings(MeetingSettings());
}

void MeetingAccessControlWrapper::pushAccessControls() {
    KeyValueChangeNotifier::Change change(m_notifier, kMeetingAccessControl);
    meetingAccessControl()->WriteToSettings(MeetingSettings());
}

void MeetingAccessControlWrapper::applyValuesFromAccessControl(const FLAccessControlViewModel* other) {
    const auto* wrapper = dynamic_cast<const MeetingAccessControlWrapper*>(other);
    if (!wrapper) return;
    // A copy first: the other may share this wrapper's record.
    const MeetingAccessControlSettings record = *wrapper->meetingAccessControl();
    setMeetingAccessControl(record);
}

flhelper::ReadOnlyObservableProperty<int64_t>* MeetingAccessControlWrapper::integerProperty(
    std::string_view key) {
    return key == kAccessControlType ? &m_accessControlType : nullptr;
}

flhelper::ReadOnlyObservableProperty<bool>* MeetingAccessControlWrapper::boolProperty(std::string_view key) {
    return key == kCustom ? &m_custom : nullptr;
}

int64_t MeetingAccessControlWrapper::accessForType(int64_t rightType) const {
    const int32_t position = convertFromFLMeetingAccessControlType(rightType);
    return convertToFLMeetingAccessControlAccess(
        meetingAccessControl()->GetRight(static_cast<size_t>(position)));
}

void MeetingAccessControlWrapper::changeAccess(int64_t access, int64_t rightType) {
    const int32_t position = convertFromFLMeetingAccessControlType(rightType);
    meetingAccessControl()->SetRight(static_cast<size_t>(position),
                                     convertFromFLMeetingAccessControlAccess(access));
}

int64_t MeetingAccessControlWrapper::accessControlType() const {
    return convertToFLMeetingAccessControlPredefinedType(meetingAccessControl()->GetType());
}

void MeetingAccessControlWrapper::setAccessControlType(int64_t type) {
    if (type == MeetingAccessControlSettings::TypeCustom)
        setMeetingAccessControl(MeetingAccessControlSettings::ReadCustomFromSettings(MeetingSettings()));
    else if (type >= 0 && type <= 3)
        setMeetingAccessControl(MeetingAccessControlSettings(static_cast<int32_t>(type)));
}

int64_t MeetingAccessControlWrapper::convertToFLMeetingAccessControlAccess(uint8_t access) {
    return access == 0 ? 0 : 1;
}

uint8_t MeetingAccessControlWrapper::convertFromFLMeetingAccessControlAccess(int64_t access) {
    return access == 0 ? 0 : 1;
}

int64_t MeetingAccessControlWrapper::convertToFLMeetingAccessControlType(int32_t position) {
    return position >= 0 && position <= 7 ? position : 7;
}

int32_t MeetingAccessControlWrapper::convertFromFLMeetingAccessControlType(int64_t rightType) {
    return rightType >= 0 && rightType <= 6 ? static_cast<int32_t>(rightType) : 7;
}

int64_t MeetingAccessControlWrapper::convertToFLMeetingAccessControlPredefinedType(int32_t type) {
    return type >= 0 && type <= 3 ? type : 2;
}

int32_t MeetingAccessControlWrapper::convertFromFLMeetingAccessControlPredefinedType(int64_t type) {
    return type >= 0 && type <= 3 ? static_cast<int32_t>(type) : 2;
}

}  // namespace flapplication
