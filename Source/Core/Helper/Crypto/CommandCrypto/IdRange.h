#pragma once

#include <cstdint>
#include <vector>

namespace flsecurenetwork {

// A closed range of ids, both bounds included. The connection map uses lists of them to tell which ids a
// connection may speak for.
struct IdRange {
    uint32_t lower = 0;
    uint32_t upper = 0;

    // lower <= value <= upper (never true when lower > upper).
    bool Contains(uint32_t value) const { return lower <= value && value <= upper; }
};

// Some range of the list contains the value; false for an empty list.
bool ContainsInAnyRange(const std::vector<IdRange>& ranges, uint32_t value);

}  // namespace flsecurenetwork
