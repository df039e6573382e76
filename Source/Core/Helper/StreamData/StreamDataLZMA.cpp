#include "Core/Helper/StreamData/StreamDataLZMA.h"

#include <memory>

#include "Core/Helper/StreamData/LZMAStreamCompress.h"
#include "Core/Helper/StreamData/LZMAStreamDecompress.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"

namespace flhelper {

StreamDataLZMA::StreamDataLZMA(int direction, int kind) : StreamDataZStreamAPI(direction, kind) {
    InitStream();
}

void StreamDataLZMA::InitStream() {
    if (GetDirection() == kCompress) {
        InstallWrapper(
            std::make_unique<LZMAStreamCompress>(GetCompressionKind() == StreamDataCompression::LzmaFast));
    } else if (GetDirection() == kDecompress) {
        InstallWrapper(std::make_unique<LZMAStreamDecompress>());
    } else {
        InstallWrapper(nullptr);
    }
}

}  // namespace flhelper
