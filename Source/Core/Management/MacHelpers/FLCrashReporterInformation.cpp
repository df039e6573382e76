#include "Core/Management/MacHelpers/FLCrashReporterInformation.h"

#include <optional>
#include <vector>

#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Management/MacHelpers/MainBundleInfo.h"
#include "Platform/Foundation/LocaleQuery.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/System/HardwareModel.h"

namespace flmachelpers {
namespace {

constexpr std::size_t kLabelWidth = 23;
constexpr std::size_t kMaxLanguages = 3;

std::string Line(const std::string& label, const std::string& value) {
    std::string line = label;
    if (line.size() < kLabelWidth) line.append(kLabelWidth - line.size(), ' ');
    return line + value;
}

std::string LanguagesValue() {
    const std::vector<std::string> codes = flplatform::LocaleQuery::UserLanguageCodes();
    std::string joined;
    for (std::size_t i = 0; i < codes.size() && i < kMaxLanguages; ++i) {
        if (i > 0) joined += ", ";
        joined += codes[i];
    }
    return "(" + joined + ")";
}

}  // namespace

std::string FLCrashReporterInformation::crashReporterText(bool shutdown) {
    std::vector<std::string> lines;
    if (const std::optional<std::string> model = flplatform::HardwareModel::Model()) {
        lines.push_back(Line("Hardware_Model:", *model));
    }
    lines.push_back(Line("FL_Version:", MainBundleInfo::shortVersionString()));
    if (const std::optional<std::string> hash = MainBundleInfo::scmHash())
        lines.push_back(Line("SCMHash:", *hash));
    lines.push_back(Line("Languages:", LanguagesValue()));
    const bool daemon = IsAgentProcess() || flplatform::ProcessInfo::isProcessOwnerRootUser();
    lines.push_back(Line("Daemon:", daemon ? "Yes" : "No"));
    lines.push_back(Line("Shutdown:", shutdown ? "Yes" : "No"));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
    return text;
}

void FLCrashReporterInformation::setCrashReporterInfo(bool shutdown) {
    flplatform::ProcessInfo::setCrashReporterInfoString(crashReporterText(shutdown));
}

void FLCrashReporterInformation::setDefaultCrashReporterInfo() { setCrashReporterInfo(false); }

void FLCrashReporterInformation::setShutDownCrashReporterInfo() { setCrashReporterInfo(true); }

}  // namespace flmachelpers
