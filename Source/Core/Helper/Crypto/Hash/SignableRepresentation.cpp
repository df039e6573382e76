#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"

#include <cstring>

#include "Core/Helper/Crypto/Hash/SafeSize.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

constexpr uint64_t kEntryHeaderSize = 1 + 4;
// Representations up to this size are always built, whatever the list repeats.
constexpr uint64_t kAlwaysAllowedSize = 1024 * 1024;

}  // namespace

std::vector<uint8_t> ReadSignedFieldIds(const flhelper::BCommand& command, uint8_t listParamId) {
    return command.GetParamAsBuffer(listParamId);
}

flstd::ByteArrayWrapper GetSignableRepresentation(const flhelper::BCommand& command, uint8_t listParamId) {
    const std::vector<uint8_t> ids = ReadSignedFieldIds(command, listParamId);

    SafeSize total;
    for (const uint8_t id : ids) {
        total += kEntryHeaderSize;
        total += command.GetParamLength(id);
    }
    if (total.IsOverflowed()) {
        throw CryptoException("signable representation size overflowed", CryptoError::InvalidSize);
    }
    // Without repeated ids the representation is never larger than the command plus five bytes per listed
    // id. A list that names one large parameter many times would ask for far more memory than the command
    // holds (a peer could make a small command demand terabytes): refuse it instead of allocating it. The
    // command holds at most 255 values of under 2 GiB each, so the bound itself cannot wrap.
    const uint64_t bound = command.GetSerializedSize() + kEntryHeaderSize * ids.size();
    if (total.Get() > bound && total.Get() > kAlwaysAllowedSize) {
        throw CryptoException("signable representation larger than the command", CryptoError::InvalidSize);
    }

    flstd::ByteArrayWrapper result(total.Get());
    uint8_t* out = result.GetData();
    for (const uint8_t id : ids) {
        const flstd::ByteArrayWrapper value = command.GetParam(id);
        const uint64_t length = value.GetLength();
        *out++ = id;
        for (int shift = 0; shift < 32; shift += 8) {
            *out++ = static_cast<uint8_t>(length >> shift);
        }
        if (length > 0) {
            std::memcpy(out, value.GetData(), static_cast<size_t>(length));
            out += length;
        }
    }
    return result;
}

}  // namespace flencrypt
