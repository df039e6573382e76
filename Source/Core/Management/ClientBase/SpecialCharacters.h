#pragma once

#include <string>

// The invisible characters that arrive in names, IDs and messages pasted from other programs, and the
// in-place clean-ups that remove them.
namespace flclientbase {

// One-character texts, built once per process on first use.
const std::wstring& LeftToRightEmbedding();      // U+202A
const std::wstring& RightToLeftEmbedding();      // U+202B
const std::wstring& PopDirectionalFormatting();  // U+202C
const std::wstring& LeftToRightOverride();       // U+202D
const std::wstring& RightToLeftOverride();       // U+202E
const std::wstring& NationalDigitShapes();       // U+206E
const std::wstring& NominalDigitShapes();        // U+206F
const std::wstring& NoBreakSpace();              // U+00A0
const std::wstring& LeftToRightMark();           // U+200E
const std::wstring& RightToLeftMark();           // U+200F

// Turns every no-break space into a space, then removes every U+202A to U+202E, U+206E and U+206F. The
// marks U+200E and U+200F stay.
void StripBidiControlCharacters(std::wstring& text);

// Turns every "%0D" into a carriage return and line feed, then removes every "%0A", so "%0D%0A" becomes one
// CR LF pair. Upper-case escapes only: "%0d" and "%0a" stay.
void DecodeLineBreakEscapes(std::wstring& text);

}  // namespace flclientbase
