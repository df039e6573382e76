#pragma once

#include "Core/Helper/StreamData/ZLibStream.h"

namespace flhelper {

// An inflate stream of the zlib wrapper format; it decodes any level and strategy.
class ZLibStreamInflate : public ZLibStream {
public:
    // An initialisation error is logged; Process then fails.
    ZLibStreamInflate();
    ~ZLibStreamInflate() override;

protected:
    int Code(bool flush) override;
};

}  // namespace flhelper
