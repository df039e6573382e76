#include "Core/Helper/Std/Diacritics.h"

namespace flstd {

namespace {

// One entry per code point U+00C0 to U+00FF. Not all entries are plain base letters: the multiplication
// sign folds to "x", the slashed O to the digit "0", thorn to "P", sharp s to "s", eth to a capital "O"
// and the division sign to "/".
constexpr wchar_t FoldingTable[] = L"AAAAAAECEEEEIIIIDNOOOOOx0UUUUYPsaaaaaaeceeeeiiiiOnooooo/0uuuuypy";
static_assert(sizeof(FoldingTable) / sizeof(FoldingTable[0]) == 64 + 1, "one entry per U+00C0..U+00FF");

constexpr wchar_t FirstFolded = 0x00C0;
constexpr wchar_t LastFolded = 0x00FF;

}  // namespace

void RemoveDiacritics(std::wstring& text) {
    for (wchar_t& c : text) {
        if (c >= FirstFolded && c <= LastFolded) {
            c = FoldingTable[c - FirstFolded];
        }
    }
}

}  // namespace flstd
