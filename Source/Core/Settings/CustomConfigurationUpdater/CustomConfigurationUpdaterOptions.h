#pragma once

#include <optional>
#include <string>

namespace flcustomizable {

// The addresses of one update run, as the machine's settings file gives them. Either may be missing; the
// updater only reads them.
struct CustomConfigurationUpdaterOptions {
    // Where the package of a configuration is fetched ("?id=<ID>" is added).
    std::optional<std::wstring> downloadUrl;
    // Where the current revision of a configuration is asked ("?id=<ID>" is added).
    std::optional<std::wstring> revisionUrl;
};

}  // namespace flcustomizable
