#include "Core/Helper/Crypto/BuddyPacking/BuddyPieceHeader.h"

#include <algorithm>

namespace flhelper {

std::array<uint8_t, BuddyPieceHeader::Size> BuddyPieceHeader::ToBytes() const {
    std::array<uint8_t, Size> bytes{};
    bytes[0] = leadingByte;
    std::copy(value.begin(), value.end(), bytes.begin() + 4);
    for (int i = 0; i < 4; ++i) bytes[20 + i] = static_cast<uint8_t>(number >> (8 * i));
    return bytes;
}

}  // namespace flhelper
