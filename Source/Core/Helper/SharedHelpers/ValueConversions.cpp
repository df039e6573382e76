#include "Core/Helper/SharedHelpers/ValueConversions.h"

#include <algorithm>

namespace flhelper {

flstd::ByteArrayWrapper Uuid16ToByteArray(const boost::uuids::uuid& value) {
    return flstd::ByteArrayWrapper(value.data, value.size());
}

boost::uuids::uuid ByteArrayToUuid16(const flstd::ByteArrayWrapper& bytes) {
    boost::uuids::uuid value{};
    if (bytes.GetLength() >= value.size() && bytes.GetData() != nullptr) {
        std::copy_n(bytes.GetData(), value.size(), value.data);
    }
    return value;
}

uint8_t FlagPairToBytes(uint32_t flags) { return static_cast<uint8_t>(flags & 0x03u); }

flstd::ByteArrayWrapper MakeSingleByteArray(uint8_t value) { return flstd::ByteArrayWrapper(&value, 1); }

uint8_t InitAccountLoginFlags() { return 0x02; }

void InitSessionCounter(SessionCounterRecord& record, uint32_t index) {
    record = SessionCounterRecord{};
    record.index = index;
}

}  // namespace flhelper
