#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/StreamData/IStreamData.h"

namespace flhelper {
namespace StreamDataFactory {

class Interface {
public:
    virtual ~Interface() = default;
    // A new stream-data object, or null for an unsupported kind:
    //   1: the plain buffer (both directions);
    //   2-8: zlib for the direction and kind; with adaptive an AdaptiveStreamData (always compressing);
    //   10: the LZ4 decompressor when decompressing, else the LZ4 compressor;
    //   11, 12: LZMA for the direction and kind.
    virtual std::shared_ptr<IStreamData> Create(bool decompress, int kind, bool adaptive) = 0;
};

class Implementation : public Interface {
public:
    std::shared_ptr<IStreamData> Create(bool decompress, int kind, bool adaptive) override;
};

std::shared_ptr<Interface> CreateFactory();

// Bit k set for every kind k this side supports: 0x1DFE (kinds 1 to 8, 10, 11, 12).
std::uint32_t GetSupportedCompressionMask();

// True when both kinds belong to the same family (kinds outside 1 to 12, and 9, have family 0).
bool IsSameCompressionFamily(int kindA, int kindB);

}  // namespace StreamDataFactory
}  // namespace flhelper
