#pragma once

#include "Core/Helper/StreamData/StreamDataZStreamAPI.h"

namespace flhelper {

// A deflate compressor (direction 0) or inflate decompressor (direction 1) in the zlib wrapper format.
// Compression kinds 2 to 8 choose level and strategy; any other kind compresses at level 9 (0 like 3).
class StreamDataZLib : public StreamDataZStreamAPI {
public:
    StreamDataZLib(int direction, int kind);

    // The deflate level and strategy of a kind.
    static void GetDeflateParameters(int kind, int& level, int& strategy);

protected:
    void InitStream() override;
};

}  // namespace flhelper
