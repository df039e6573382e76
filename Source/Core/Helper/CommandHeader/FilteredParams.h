#pragma once

#include <cstdint>
#include <set>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {

// A copy of `base` into which every parameter of `source` whose id is in `ids` is stored under the same id,
// in id order, replacing base's value. Values keep their bytes and an empty value stays empty. The result
// owns all its bytes: stored buffers are shared, bytes that either command only borrowed are copied.
BCommand CreateFromFilteredParams(const BCommand& base, const BCommand& source, const std::set<uint8_t>& ids);

}  // namespace flhelper
