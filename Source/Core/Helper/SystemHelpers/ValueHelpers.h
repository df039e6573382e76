#pragma once

#include <cstdint>
#include <vector>

// Small numeric helpers.

// The element at index size/2 once the list is ordered (the upper median of an even count); 0 for an empty
// list. The list is partially reordered to find it.
uint64_t Median(std::vector<uint64_t>& values);

// The value, but at most 2.
unsigned ClampMax2(unsigned value);

// The first 32-bit word of the record; 0 when it has none.
uint32_t GetVectorFirstValue(const std::vector<uint32_t>& record);
