#include "Core/Management/MacHelpers/WakeOnLanSetting.h"

#include <boost/format.hpp>
#include <optional>
#include <sstream>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/WakeOnLanState.h"

namespace flmachelpers {

bool WakeOnLanSetting::ReadWakeOnLanPowerSetting() {
    const std::optional<std::string> listing = flplatform::WakeOnLanState::PowerSettingText();
    // No interface to ask counts as a listing tool that failed.
    return listing ? Evaluate(*listing, 0) : Evaluate({}, 1);
}

bool WakeOnLanSetting::Evaluate(const std::string& output, int status) {
    if (status != 0) {
        FL_LOG_FORMAT(
            300, boost::wformat(L"EnableWakeOnLanSetting() %1%, %2%") % flstd::Utf8ToWide(output) % status);
        return false;
    }
    // The first line of the form "^\s*womp\s*(\d)$" decides.
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t at = line.find_first_not_of(" \t\r\f\v");
        if (at == std::string::npos || line.compare(at, 4, "womp") != 0) continue;
        at = line.find_first_not_of(" \t\r\f\v", at + 4);
        if (at == std::string::npos || at + 1 != line.size() || line[at] < '0' || line[at] > '9') continue;
        return line[at] == '1';
    }
    return false;
}

}  // namespace flmachelpers
