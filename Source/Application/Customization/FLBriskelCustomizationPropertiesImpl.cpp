#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"

#include <utility>

#include "Application/Customization/FLMeetingIDFormatter.h"
#include "Application/Translation/TranslateString.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"

namespace flapplication {

std::shared_ptr<FLBriskelCustomizationPropertiesImpl>
FLBriskelCustomizationPropertiesImpl::initWithCustomConfigurationId(
    const std::optional<std::wstring>& customizationId) {
    std::shared_ptr<FLBriskelCustomizationPropertiesImpl> properties(
        new FLBriskelCustomizationPropertiesImpl(customizationId));
    properties->update();
    return properties;
}

void FLBriskelCustomizationPropertiesImpl::update(
    const std::shared_ptr<CustomConfigurationWrapper>& wrapper) {
    const auto read = [&wrapper](uint32_t propertyId) -> std::optional<std::wstring> {
        return wrapper ? wrapper->stringForPropertyId(propertyId) : std::nullopt;
    };
    if (!read(CustomConfigurationWrapper::TitleProperty))
        setTitleText(flshared::TranslateString(DefaultTitleTextId));
    if (!read(CustomConfigurationWrapper::ExplanationProperty))
        setDescriptionText(flshared::TranslateString(DefaultExplanationTextId));

    std::optional<std::wstring> id = read(CustomConfigurationWrapper::MeetingIdProperty);
    if (!id)
        id = flcustomizable::DefaultCustomConfigurationId(
            CustomConfigurationWrapper::InstallationDataFolder());
    m_meetingId.Set(FLMeetingIDFormatter().validateID(*id));

    std::optional<std::wstring> password =
        wrapper ? wrapper->encryptedStringForPropertyId(CustomConfigurationWrapper::MeetingPasswordProperty)
                : std::nullopt;
    if (password && !password->empty()) m_meetingPassword.Set(std::move(password));
}

}  // namespace flapplication
