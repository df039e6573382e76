#include "Application/Shared/IdFormatting.h"

#include <cstddef>

#include "Core/Helper/SharedHelpers/RightToLeft.h"

namespace flshared {

std::wstring InsertDigitGroupSpaces(const std::wstring& text) {
    std::wstring grouped = text;
    for (std::ptrdiff_t position = static_cast<std::ptrdiff_t>(text.size()) - 3; position > 0;
         position -= 3) {
        grouped.insert(static_cast<std::size_t>(position), 1, L' ');
    }
    return grouped;
}

std::wstring FormatIdForDisplay(const std::wstring& id, bool group) {
    return flhelper::AdjustStringForRightToLeft(group ? InsertDigitGroupSpaces(id) : id);
}

}  // namespace flshared
