#include "Core/Management/ClientBase/Bridging/DataArrayConversion.h"

namespace flclientbase {

BridgedArray arrayWithDataVector(const std::vector<flstd::ByteArrayWrapper>& buffers) {
    BridgedArray array;
    array.reserve(buffers.size());
    for (const auto& buffer : buffers) {
        const uint8_t* bytes = buffer.GetData();
        array.emplace_back(std::in_place_type<std::vector<uint8_t>>, bytes,
                           bytes == nullptr ? bytes : bytes + buffer.GetLength());
    }
    return array;
}

std::vector<flstd::ByteArrayWrapper> dataVectorWithArray(const BridgedArray& array) {
    std::vector<flstd::ByteArrayWrapper> buffers;
    for (const auto& element : array) {
        if (const auto* data = std::get_if<std::vector<uint8_t>>(&element)) {
            buffers.emplace_back(data->data(), data->size());
        }
    }
    return buffers;
}

}  // namespace flclientbase
