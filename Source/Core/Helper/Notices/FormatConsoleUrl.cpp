#include "Core/Helper/Notices/FormatConsoleUrl.h"

#include <boost/format.hpp>

#include "Application/Translation/TranslateString.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Management/ClientBase/ConsoleEnvironment.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flshared {

std::wstring FormatConsoleUrl(const std::shared_ptr<flsettings::ISettings>& settings) {
    const std::wstring pattern = TranslateString("IDS_CONSOLE_URL_PREFIX");
    const int32_t index = settings ? settings->GetIntValue(L"ConsoleUrlPrefix") : 0;
    const std::wstring productionLabel = flclientbase::GetConsoleEnvironmentLabel(0);
    std::wstring label = productionLabel;
    if (index != 0) {
        label = flclientbase::GetConsoleEnvironmentLabel(static_cast<unsigned>(index));
        if (label.empty()) label = productionLabel;
    }

    try {
        return (boost::wformat(pattern) % label).str();
    } catch (const boost::io::format_error& error) {
        if (GetLogLevel() <= LogLevelError) LogException(L"Error when formatting DIZ URL.", error);
    }
    try {
        return (boost::wformat(pattern) % productionLabel).str();
    } catch (const boost::io::format_error&) {
        return L"";
    }
}

}  // namespace flshared
