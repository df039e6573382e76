#pragma once

#include <string>

namespace flhelper {

// The user interface runs right to left. Always false here: the interface of this platform lays out its
// own texts, so no text gets the right-to-left embedding mark (U+202B) in front.
bool IsRightToLeftUi();

// The text as it is shown in a right-to-left interface: unchanged here.
std::wstring AdjustStringForRightToLeft(const std::wstring& text);

}  // namespace flhelper
