#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Application/Customization/Color.h"
#include "Application/Customization/CustomConfigurationWrapper.h"
#include "Application/Customization/Image.h"
#include "Core/Helper/Signals/ObservableProperty.h"

namespace flapplication {

// The branded look of the user interface: title, explanation text, colours and logo, read from the custom
// configuration of one configuration ID with built-in fallbacks. The windows observe its properties; the
// derived ones (logoImage, standardLogo) are told whenever a property they depend on is set. Used on the
// main thread only.
class FLCustomizationPropertiesImpl {
public:
    template <class T>
    using Property = flhelper::ReadOnlyObservableProperty<T>;

    // Stores the ID (may be nothing) and runs update.
    static std::shared_ptr<FLCustomizationPropertiesImpl> initWithCustomConfigurationId(
        const std::optional<std::wstring>& customizationId);
    virtual ~FLCustomizationPropertiesImpl();

    FLCustomizationPropertiesImpl(const FLCustomizationPropertiesImpl&) = delete;
    FLCustomizationPropertiesImpl& operator=(const FLCustomizationPropertiesImpl&) = delete;

    // Reads the configuration again and sets every property from it or from the fallbacks.
    void update();

    // The names of the properties a derived property depends on ("logoImage", "standardLogo"); empty for
    // any other name.
    static std::vector<std::string_view> keyPathsForValuesAffecting(std::string_view key);

    bool hasCustomProperties() const { return m_hasCustomProperties.Get(); }
    Color backgroundColor() const { return m_backgroundColor.Get(); }
    Color textColor() const { return m_textColor.Get(); }
    std::optional<Image> standardLogoImage() const { return m_standardLogoImage.Get(); }
    std::wstring descriptionText() const { return m_descriptionText.Get(); }
    std::wstring titleText() const { return m_titleText.Get(); }
    const std::optional<std::wstring>& customizationId() const { return m_customizationId; }
    std::optional<Image> customLogoImage() const { return m_customLogoImage.Get(); }
    std::shared_ptr<CustomConfigurationWrapper> customConfiguration() const {
        return m_customConfiguration.Get();
    }
    // The custom logo when there is one, else the standard logo.
    std::optional<Image> logoImage() const { return m_logoImage.Get(); }
    // True exactly when there is no custom logo.
    bool standardLogo() const { return m_standardLogo.Get(); }

    // The standard logo is the product's own, set by the user interface.
    void setStandardLogoImage(std::optional<Image> image);
    void setCustomLogoImage(std::optional<Image> image);
    void setDescriptionText(std::wstring text);
    void setTitleText(std::wstring text);

    // For observers.
    Property<bool>& hasCustomPropertiesProperty() { return m_hasCustomProperties; }
    Property<Color>& backgroundColorProperty() { return m_backgroundColor; }
    Property<Color>& textColorProperty() { return m_textColor; }
    Property<std::wstring>& descriptionTextProperty() { return m_descriptionText; }
    Property<std::wstring>& titleTextProperty() { return m_titleText; }
    Property<std::optional<Image>>& logoImageProperty() { return m_logoImage; }
    Property<bool>& standardLogoProperty() { return m_standardLogo; }

    // Tests only: a branded build with this GUI name (nothing: the build's own branding).
    static void SetBrandingForTests(std::optional<std::wstring> guiName);

protected:
    explicit FLCustomizationPropertiesImpl(std::optional<std::wstring> customizationId);

    // Sent at the end of update, before the branding suffix, with the configuration read (may be empty).
    virtual void update(const std::shared_ptr<CustomConfigurationWrapper>& wrapper);

private:
    // Sets every derived property that depends on `key` afresh.
    void NotifyDependents(std::string_view key);

    const std::optional<std::wstring> m_customizationId;
    flhelper::ObservableProperty<bool> m_hasCustomProperties{false};
    flhelper::ObservableProperty<Color> m_backgroundColor{Color::WindowBackgroundColor()};
    flhelper::ObservableProperty<Color> m_textColor{Color::LabelColor()};
    flhelper::ObservableProperty<std::optional<Image>> m_standardLogoImage;
    flhelper::ObservableProperty<std::wstring> m_descriptionText;
    flhelper::ObservableProperty<std::wstring> m_titleText;
    flhelper::ObservableProperty<std::optional<Image>> m_customLogoImage;
    flhelper::ObservableProperty<std::shared_ptr<CustomConfigurationWrapper>> m_customConfiguration;
    flhelper::ObservableProperty<std::optional<Image>> m_logoImage;
    flhelper::ObservableProperty<bool> m_standardLogo{true};
};

}  // namespace flapplication
