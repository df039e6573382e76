#include "Core/Management/ClientBase/ProductCode.h"

#include <array>

#include "Core/Helper/Version/Edition.h"

namespace flclientbase {
namespace {

struct ProductCodeRow {
    uint32_t editionId;
    const wchar_t* code;
};

// Ascending ids, so the first row of a code holds its lowest id.
constexpr std::array<ProductCodeRow, 5> kProductCodes = {{
    {2, L"SSP"},
    {3, L"SSPC"},
    {10, L"BK"},
    {11, L"BKC"},
    {20, L"BK"},
}};

constexpr const wchar_t* kGenericProductCode = L"FL";

}  // namespace

std::wstring ProductClientTypeCodeOf(uint32_t editionId) {
    for (const auto& row : kProductCodes) {
        if (row.editionId == editionId) return row.code;
    }
    return kGenericProductCode;
}

std::wstring ProductClientTypeCode() { return ProductClientTypeCodeOf(flversion::GetEditionId()); }

uint32_t EditionIdFromText(const std::wstring& code) {
    for (const auto& row : kProductCodes) {
        if (code == row.code) return row.editionId;
    }
    return 0;
}

bool IsSpontaneousSupportProductCode(const std::wstring& code) {
    return flversion::IsSpontaneousSupportEditionId(EditionIdFromText(code));
}

bool IsMeetingJoinProductCode(const std::wstring& code) {
    return flversion::IsMeetingJoinEditionId(EditionIdFromText(code));
}

}  // namespace flclientbase
