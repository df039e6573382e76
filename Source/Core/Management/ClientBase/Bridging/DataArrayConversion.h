#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Management/ClientBase/Bridging/BoxedValue.h"

namespace flclientbase {

// An element of a view-side array: data (bytes) or any other value.
using BridgedArrayElement = std::variant<std::vector<uint8_t>, BoxedValue>;
using BridgedArray = std::vector<BridgedArrayElement>;

// One data element per buffer, each with a copy of the buffer's bytes, in order.
BridgedArray arrayWithDataVector(const std::vector<flstd::ByteArrayWrapper>& buffers);

// A new buffer with a copy of the bytes of every data element, in order; other elements are skipped.
std::vector<flstd::ByteArrayWrapper> dataVectorWithArray(const BridgedArray& array);

}  // namespace flclientbase
