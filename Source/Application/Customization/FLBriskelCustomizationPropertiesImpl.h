#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Application/Customization/FLCustomizationPropertiesImpl.h"

namespace flapplication {

// The customization of the meeting-join edition: its own default title and explanation, and a preset
// meeting ID and meeting password from the custom configuration. The password is kept in memory only and
// is never logged.
class FLBriskelCustomizationPropertiesImpl : public FLCustomizationPropertiesImpl {
public:
    // Text ids of the edition's default title and explanation.
    static constexpr char DefaultTitleTextId[] = "IDS_FERROLINK_BRISKEL";
    static constexpr char DefaultExplanationTextId[] = "IDS_BK_EXPLANATION";

    // Stores the ID (may be nothing) and runs update.
    static std::shared_ptr<FLBriskelCustomizationPropertiesImpl> initWithCustomConfigurationId(
        const std::optional<std::wstring>& customizationId);

    using FLCustomizationPropertiesImpl::update;

    // The preset meeting ID when it has the shape of one; nothing otherwise.
    std::optional<std::wstring> meetingId() const { return m_meetingId.Get(); }
    // The preset meeting password; nothing unless a configuration gave a non-empty one.
    std::optional<std::wstring> meetingPassword() const { return m_meetingPassword.Get(); }

    Property<std::optional<std::wstring>>& meetingIdProperty() { return m_meetingId; }
    Property<std::optional<std::wstring>>& meetingPasswordProperty() { return m_meetingPassword; }

protected:
    using FLCustomizationPropertiesImpl::FLCustomizationPropertiesImpl;

    void update(const std::shared_ptr<CustomConfigurationWrapper>& wrapper) override;

private:
    flhelper::ObservableProperty<std::optional<std::wstring>> m_meetingId;
    flhelper::ObservableProperty<std::optional<std::wstring>> m_meetingPassword;
};

}  // namespace flapplication
