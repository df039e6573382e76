#include "Core/Management/MacHelpers/MainBundleInfo.h"

#include "BuildInfo.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flmachelpers {

std::string MainBundleInfo::shortVersionString() {
    std::string text = std::to_string(FL_BUILD_VERSION_MAJOR) + "." + std::to_string(FL_BUILD_VERSION_MINOR) +
                       "." + std::to_string(FL_BUILD_VERSION_BUILD);
    const std::string extra = flstd::WideToUtf8(FL_BUILD_VERSION_EXTRA);
    if (!extra.empty()) text += " " + extra;
    return text;
}

std::optional<std::string> MainBundleInfo::scmHash() {
    const std::string hash = FL_BUILD_SCM_HASH;
    if (hash.empty()) return std::nullopt;
    return hash;
}

}  // namespace flmachelpers
