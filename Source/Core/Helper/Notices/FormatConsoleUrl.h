#pragma once

#include <memory>
#include <string>

namespace flsettings {
class ISettings;
}

namespace flshared {

// The address of the web management console: the localized pattern "IDS_CONSOLE_URL_PREFIX" with its one
// placeholder filled with the console environment label that the int setting "ConsoleUrlPrefix" selects
// (0, an index without a label, or no settings object: label 0, the production console).
//
// A pattern that does not format logs "Error when formatting DIZ URL." (level 300) and is formatted again
// with label 0; when that fails too, the answer is "" (the fault lies in the pattern, not the caller).
std::wstring FormatConsoleUrl(const std::shared_ptr<flsettings::ISettings>& settings);

}  // namespace flshared
