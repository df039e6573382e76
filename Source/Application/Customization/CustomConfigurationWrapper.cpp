#include "Application/Customization/CustomConfigurationWrapper.h"

#include <boost/system/error_code.hpp>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "Application/Customization/CustomConfigurationModules.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/ICustomConfiguration.h"
#include "Platform/Process/MainBundle.h"

namespace flapplication {

namespace {

// The configuration's own files are at most 1 MiB (the loader refuses larger ones); read no more than that.
constexpr std::streamsize kMaxTextFileSize = 1 << 20;

std::optional<std::wstring> NonEmpty(std::wstring text) {
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::wstring> ReadUtf8File(const std::wstring& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(kMaxTextFileSize) + 1, '\0');
    in.read(bytes.data(), kMaxTextFileSize + 1);
    const std::streamsize count = in.gcount();
    if (count > kMaxTextFileSize || in.bad()) return std::nullopt;
    bytes.resize(static_cast<size_t>(count));
    boost::system::error_code error;
    std::wstring text = flstd::Utf8ToWideStrict(bytes, error);
    if (error) return std::nullopt;
    return text;
}

}  // namespace

CustomConfigurationWrapper::CustomConfigurationWrapper(
    std::shared_ptr<flcustomizable::ICustomConfiguration> configuration)
    : m_configuration(std::move(configuration)) {}

std::shared_ptr<CustomConfigurationWrapper>
CustomConfigurationWrapper::customConfigurationWithConfigurationId(
    const std::optional<std::wstring>& configurationId) {
    if (!configurationId) return nullptr;
    return initWithConfigurationId(*configurationId);
}

std::shared_ptr<CustomConfigurationWrapper> CustomConfigurationWrapper::initWithConfigurationId(
    const std::wstring& configurationId) {
    const std::vector<std::wstring> folders =
        flcustomizable::CustomConfigurationPathsWithId(configurationId, InstallationDataFolder(), false);
    if (folders.empty()) return nullptr;
    std::shared_ptr<flcustomizable::ICustomConfiguration> configuration =
        flcustomizable::CreateCustomConfiguration(folders, GetCustomConfigurationModules(), false);
    if (!configuration) return nullptr;
    return std::make_shared<CustomConfigurationWrapper>(std::move(configuration));
}

std::filesystem::path CustomConfigurationWrapper::InstallationDataFolder() {
    const std::string bundle = flplatform::MainBundle::bundlePath();
    if (bundle.empty()) return {};
    return std::filesystem::path(bundle) / "Library";
}

std::optional<std::wstring> CustomConfigurationWrapper::stringForPropertyId(uint32_t propertyId) const {
    if (!m_configuration) return std::nullopt;
    return NonEmpty(m_configuration->GetString(propertyId));
}

std::optional<std::wstring> CustomConfigurationWrapper::encryptedStringForPropertyId(
    uint32_t propertyId) const {
    if (!m_configuration) return std::nullopt;
    return NonEmpty(m_configuration->GetEncryptedString(propertyId));
}

bool CustomConfigurationWrapper::boolForPropertyId(uint32_t propertyId) const {
    return m_configuration && m_configuration->GetBool(propertyId);
}

int64_t CustomConfigurationWrapper::integerForPropertyId(uint32_t propertyId) const {
    return m_configuration ? static_cast<int64_t>(m_configuration->GetInt(propertyId)) : 0;
}

std::optional<std::wstring> CustomConfigurationWrapper::disclaimer() const {
    if (!m_configuration) return std::nullopt;
    return ReadUtf8File(m_configuration->GetDisclaimerFilePath());
}

std::optional<std::wstring> CustomConfigurationWrapper::termsOfService() const {
    if (!m_configuration) return std::nullopt;
    return ReadUtf8File(m_configuration->GetTermsOfServiceFilePath());
}

std::optional<Image> CustomConfigurationWrapper::logo() const {
    if (!m_configuration) return std::nullopt;
    return Image::ImageAtPath(m_configuration->GetLogoFilePath());
}

}  // namespace flapplication
