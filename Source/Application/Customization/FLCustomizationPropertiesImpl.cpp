#include "Application/Customization/FLCustomizationPropertiesImpl.h"

#include <array>
#include <mutex>
#include <utility>

#include "Core/Helper/Branding/BrandingData.h"
#include "Core/Helper/Logging/Logging.h"

namespace flapplication {

namespace {

struct Dependency {
    std::string_view derived;
    std::array<std::string_view, 2> sources;
};

// Which stored property a derived property is computed from.
constexpr std::array<Dependency, 2> kDependencies = {{
    {"logoImage", {"customLogoImage", "standardLogoImage"}},
    {"standardLogo", {"customLogoImage", {}}},
}};

std::mutex g_brandingMutex;
std::optional<std::wstring> g_brandingForTests;

// The GUI name when the build is branded.
std::optional<std::wstring> BrandedGuiName() {
    {
        std::lock_guard lock(g_brandingMutex);
        if (g_brandingForTests) return g_brandingForTests;
    }
    if (!flbranding::GetBrandFlag()) return std::nullopt;
    return flbranding::GetBrandGuiName();
}

Color ColorOrFallback(const std::optional<std::wstring>& text, Color fallback, const wchar_t* what) {
    if (!text) return fallback;
    if (const std::optional<Color> color = Color::FromHexBGRString(*text)) return *color;
    FL_LOG_FORMAT(LogLevelWarning,
                  boost::wformat(L"FLCustomizationPropertiesImpl::update: the %1% colour of the custom "
                                 L"configuration is no BGR hex text, the default is used") %
                      what);
    return fallback;
}

}  // namespace

FLCustomizationPropertiesImpl::FLCustomizationPropertiesImpl(std::optional<std::wstring> customizationId)
    : m_customizationId(std::move(customizationId)) {}

FLCustomizationPropertiesImpl::~FLCustomizationPropertiesImpl() = default;

std::shared_ptr<FLCustomizationPropertiesImpl> FLCustomizationPropertiesImpl::initWithCustomConfigurationId(
    const std::optional<std::wstring>& customizationId) {
    std::shared_ptr<FLCustomizationPropertiesImpl> properties(
        new FLCustomizationPropertiesImpl(customizationId));
    properties->update();
    return properties;
}

std::vector<std::string_view> FLCustomizationPropertiesImpl::keyPathsForValuesAffecting(
    std::string_view key) {
    std::vector<std::string_view> sources;
    for (const Dependency& dependency : kDependencies) {
        if (dependency.derived != key) continue;
        for (const std::string_view source : dependency.sources)
            if (!source.empty()) sources.push_back(source);
    }
    return sources;
}

void FLCustomizationPropertiesImpl::NotifyDependents(std::string_view key) {
    for (const Dependency& dependency : kDependencies) {
        if (dependency.sources[0] != key && dependency.sources[1] != key) continue;
        if (dependency.derived == "logoImage") {
            std::optional<Image> custom = m_customLogoImage.Get();
            m_logoImage.Set(custom ? std::move(custom) : m_standardLogoImage.Get());
        } else if (dependency.derived == "standardLogo") {
            m_standardLogo.Set(!m_customLogoImage.Get().has_value());
        }
    }
}

void FLCustomizationPropertiesImpl::setStandardLogoImage(std::optional<Image> image) {
    m_standardLogoImage.Set(std::move(image));
    NotifyDependents("standardLogoImage");
}

void FLCustomizationPropertiesImpl::setCustomLogoImage(std::optional<Image> image) {
    m_customLogoImage.Set(std::move(image));
    NotifyDependents("customLogoImage");
}

void FLCustomizationPropertiesImpl::setDescriptionText(std::wstring text) {
    m_descriptionText.Set(std::move(text));
}

void FLCustomizationPropertiesImpl::setTitleText(std::wstring text) { m_titleText.Set(std::move(text)); }

void FLCustomizationPropertiesImpl::update() {
    const std::shared_ptr<CustomConfigurationWrapper> wrapper =
        CustomConfigurationWrapper::customConfigurationWithConfigurationId(m_customizationId);
    m_customConfiguration.Set(wrapper);
    m_hasCustomProperties.Set(wrapper != nullptr);

    const auto read = [&wrapper](uint32_t propertyId) -> std::optional<std::wstring> {
        return wrapper ? wrapper->stringForPropertyId(propertyId) : std::nullopt;
    };
    if (std::optional<std::wstring> title = read(CustomConfigurationWrapper::TitleProperty))
        setTitleText(std::move(*title));
    if (std::optional<std::wstring> description = read(CustomConfigurationWrapper::ExplanationProperty))
        setDescriptionText(std::move(*description));
    setCustomLogoImage(wrapper ? wrapper->logo() : std::nullopt);
    m_textColor.Set(
        ColorOrFallback(read(CustomConfigurationWrapper::TextColorProperty), Color::LabelColor(), L"text"));
    m_backgroundColor.Set(ColorOrFallback(read(CustomConfigurationWrapper::BackgroundColorProperty),
                                          Color::WindowBackgroundColor(), L"background"));

    update(wrapper);

    if (const std::optional<std::wstring> guiName = BrandedGuiName()) {
        const std::wstring title = m_titleText.Get();
        setTitleText(title.empty() ? *guiName : title + L" (" + *guiName + L")");
    }
}

void FLCustomizationPropertiesImpl::update(const std::shared_ptr<CustomConfigurationWrapper>&) {}

void FLCustomizationPropertiesImpl::SetBrandingForTests(std::optional<std::wstring> guiName) {
    std::lock_guard lock(g_brandingMutex);
    g_brandingForTests = std::move(guiName);
}

}  // namespace flapplication
