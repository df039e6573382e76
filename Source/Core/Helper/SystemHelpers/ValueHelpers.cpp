#include "Core/Helper/SystemHelpers/ValueHelpers.h"

#include <algorithm>

uint64_t Median(std::vector<uint64_t>& values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

unsigned ClampMax2(unsigned value) { return std::min(value, 2u); }

uint32_t GetVectorFirstValue(const std::vector<uint32_t>& record) {
    return record.empty() ? 0 : record.front();
}
