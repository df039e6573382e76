#include "Core/Helper/Command/ByteArrayHelper.h"

#include <cstring>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {
namespace ByteArrayHelper {

std::pair<std::vector<BCommand>, uint64_t> ByteArrayTupleToItemVector(const flstd::ByteArrayWrapper& bytes) {
    return ByteArrayTupleToVector<BCommand>(bytes, [](const flstd::ByteArrayWrapper& element) {
        BCommand command;
        command.DeserializeByteArray(element);
        return command;
    });
}

flstd::ByteArrayWrapper VectorToByteArray(const std::vector<flstd::ByteArrayWrapper>& elements) {
    uint64_t total = 0;
    for (const flstd::ByteArrayWrapper& e : elements) {
        if (e.GetLength() > BCommand::MaxParamLength) throw flstd::CException("parameter too long");
        total += 4 + e.GetLength();
        if (total > BCommand::MaxParamLength) throw flstd::CException("parameter too long");
    }
    if (total == 0) return {};
    flstd::ByteArrayWrapper out(total);
    uint8_t* d = out.GetData();
    for (const flstd::ByteArrayWrapper& e : elements) {
        bytes::StoreUInt32(d, static_cast<uint32_t>(e.GetLength()));
        d += 4;
        if (!e.IsEmpty()) std::memcpy(d, e.GetData(), static_cast<size_t>(e.GetLength()));
        d += e.GetLength();
    }
    return out;
}

}  // namespace ByteArrayHelper
}  // namespace flhelper
