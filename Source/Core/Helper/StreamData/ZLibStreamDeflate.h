#pragma once

#include "Core/Helper/StreamData/ZLibStream.h"

namespace flhelper {

// A deflate stream in the zlib wrapper format (window bits 15, memory level 8).
class ZLibStreamDeflate : public ZLibStream {
public:
    // level 0 to 9; strategy Z_DEFAULT_STRATEGY or Z_RLE. An initialisation error is logged; Process then
    // fails.
    ZLibStreamDeflate(int level, int strategy);
    ~ZLibStreamDeflate() override;

protected:
    int Code(bool flush) override;
};

}  // namespace flhelper
