#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Application/Customization/Image.h"

namespace flcustomizable {
class ICustomConfiguration;
}

namespace flapplication {

// The loaded custom configuration of one configuration ID, as the user-interface side reads it. A wrapper
// exists only when a configuration was loaded and never changes afterwards.
class CustomConfigurationWrapper {
public:
    // Custom-configuration property ids read by the user-interface side.
    static constexpr uint32_t TitleProperty = 4;
    static constexpr uint32_t ExplanationProperty = 5;
    static constexpr uint32_t TextColorProperty = 6;
    static constexpr uint32_t BackgroundColorProperty = 7;
    static constexpr uint32_t MeetingIdProperty = 15;
    static constexpr uint32_t MeetingPasswordProperty = 16;

    explicit CustomConfigurationWrapper(std::shared_ptr<flcustomizable::ICustomConfiguration> configuration);

    // Nothing without an ID, else initWithConfigurationId.
    static std::shared_ptr<CustomConfigurationWrapper> customConfigurationWithConfigurationId(
        const std::optional<std::wstring>& configurationId);
    // The configuration of the highest revision among the installation's folder and the per-ID folder that
    // loads, names an accepted module and carries a valid signature; nothing when none does.
    static std::shared_ptr<CustomConfigurationWrapper> initWithConfigurationId(
        const std::wstring& configurationId);

    // The installation's read-only data folder: "Library" in the program's installation folder.
    static std::filesystem::path InstallationDataFolder();

    std::shared_ptr<flcustomizable::ICustomConfiguration> customConfiguration() const {
        return m_configuration;
    }

    // The property's text; nothing when it is empty. The encrypted form reads a protected text (decoded by
    // the configuration); it is never logged.
    std::optional<std::wstring> stringForPropertyId(uint32_t propertyId) const;
    std::optional<std::wstring> encryptedStringForPropertyId(uint32_t propertyId) const;
    bool boolForPropertyId(uint32_t propertyId) const;
    int64_t integerForPropertyId(uint32_t propertyId) const;

    // The disclaimer and terms-of-service files as text; nothing when the file is missing or is no UTF-8.
    std::optional<std::wstring> disclaimer() const;
    std::optional<std::wstring> termsOfService() const;
    // The configuration's logo with its "@2x" sibling; nothing without a logo file.
    std::optional<Image> logo() const;

private:
    std::shared_ptr<flcustomizable::ICustomConfiguration> m_configuration;
};

}  // namespace flapplication
