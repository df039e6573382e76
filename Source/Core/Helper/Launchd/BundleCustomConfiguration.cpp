#include "Core/Helper/Launchd/BundleCustomConfiguration.h"

#include <optional>

#include "Core/Helper/Branding/BrandingData.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/StringBridge.h"
#include "Platform/Process/MainBundle.h"

namespace flhelper {

bool BundleCustomConfiguration::isSilentInstallation() {
    const std::string bundle = flplatform::MainBundle::bundlePath();
    if (bundle.empty()) return false;
    const std::optional<std::string> value =
        flplatform::FileManager::extendedAttributeForName(SilentInstallerAttributeName(), bundle);
    return value.has_value() && BoolValue(*value);
}

std::string BundleCustomConfiguration::SilentInstallerAttributeName() {
    return flplatform::stringWithWString(flbranding::kVendorPrefix) + flbranding::GetBrandProductNameUtf8() +
           "SilentInstaller";
}

bool BundleCustomConfiguration::BoolValue(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v')) {
        ++i;
    }
    if (i == text.size()) return false;
    const char first = text[i];
    if (first == 'Y' || first == 'y' || first == 'T' || first == 't') return true;
    if (first == '+' || first == '-') ++i;
    while (i < text.size() && text[i] == '0') ++i;
    return i < text.size() && text[i] >= '1' && text[i] <= '9';
}

}  // namespace flhelper
