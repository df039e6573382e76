#include "Core/Helper/SharedHelpers/RightToLeft.h"

namespace flhelper {

bool IsRightToLeftUi() { return false; }

std::wstring AdjustStringForRightToLeft(const std::wstring& text) { return text; }

}  // namespace flhelper
