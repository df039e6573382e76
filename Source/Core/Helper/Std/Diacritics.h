#pragma once

#include <string>

namespace flstd {

// Folds the Latin-1 letters U+00C0 to U+00FF to their base letters, in place (e.g. U+00C5 -> "A",
// U+00DF -> "s", U+00D7 -> "x"); every other character stays. Search texts are compared folded.
void RemoveDiacritics(std::wstring& text);

}  // namespace flstd
