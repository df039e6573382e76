#pragma once

#include "Core/Helper/StreamData/StreamDataZStreamAPI.h"

namespace flhelper {

// An xz/LZMA2 compressor (direction 0) or decompressor (direction 1). Kind 12 compresses with the
// "LzmaFast" settings, every other kind with "LzmaGood"; the decompressor reads either.
class StreamDataLZMA : public StreamDataZStreamAPI {
public:
    StreamDataLZMA(int direction, int kind);

protected:
    void InitStream() override;
};

}  // namespace flhelper
