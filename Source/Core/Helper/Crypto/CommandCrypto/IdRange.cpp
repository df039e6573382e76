#include "Core/Helper/Crypto/CommandCrypto/IdRange.h"

#include <algorithm>

namespace flsecurenetwork {

bool ContainsInAnyRange(const std::vector<IdRange>& ranges, uint32_t value) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [value](const IdRange& range) { return range.Contains(value); });
}

}  // namespace flsecurenetwork
