#include "Core/Helper/StreamData/StreamDataFactory.h"

#include "Core/Helper/StreamData/AdaptiveStreamData.h"
#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/StreamData/StreamDataLZ4Compressor.h"
#include "Core/Helper/StreamData/StreamDataLZ4Decompressor.h"
#include "Core/Helper/StreamData/StreamDataLZMA.h"
#include "Core/Helper/StreamData/StreamDataZLib.h"

namespace flhelper {
namespace StreamDataFactory {

std::shared_ptr<IStreamData> Implementation::Create(bool decompress, int kind, bool adaptive) {
    const int direction = decompress ? StreamDataZStreamAPI::kDecompress : StreamDataZStreamAPI::kCompress;
    switch (StreamDataCompression::GetFamily(kind)) {
        case 1:
            return std::make_shared<StreamDataBase>();
        case 2:
            if (adaptive) return std::make_shared<AdaptiveStreamData>(true, kind);
            return std::make_shared<StreamDataZLib>(direction, kind);
        case 3:
            if (decompress) return std::make_shared<StreamDataLZ4Decompressor>();
            return std::make_shared<StreamDataLZ4Compressor>();
        case 4:
            return std::make_shared<StreamDataLZMA>(direction, kind);
        default:
            return nullptr;
    }
}

std::shared_ptr<Interface> CreateFactory() { return std::make_shared<Implementation>(); }

std::uint32_t GetSupportedCompressionMask() {
    std::uint32_t mask = 0;
    for (int kind = 1; kind <= 12; ++kind) {
        if (StreamDataCompression::GetFamily(kind) != 0) mask |= 1u << kind;
    }
    return mask;
}

bool IsSameCompressionFamily(int kindA, int kindB) {
    return StreamDataCompression::GetFamily(kindA) == StreamDataCompression::GetFamily(kindB);
}

}  // namespace StreamDataFactory
}  // namespace flhelper
