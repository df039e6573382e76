#pragma once

#include <string>

namespace flshared {

// The text of a user-interface text id ("IDS_...", a platform string) in the user's language, as the
// application's string table answers it, converted to a wide string. Adds no fallback, trimming or caching:
// an id without a text comes back as the table gives it (the id itself). No state; any thread may call.
std::wstring TranslateString(const std::string& textId);

}  // namespace flshared
