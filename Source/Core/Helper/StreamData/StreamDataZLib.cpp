#include "Core/Helper/StreamData/StreamDataZLib.h"

#include <zlib.h>

#include <memory>

#include "Core/Helper/StreamData/ZLibStreamDeflate.h"
#include "Core/Helper/StreamData/ZLibStreamInflate.h"

namespace flhelper {

StreamDataZLib::StreamDataZLib(int direction, int kind) : StreamDataZStreamAPI(direction, kind) {
    InitStream();
}

void StreamDataZLib::GetDeflateParameters(int kind, int& level, int& strategy) {
    strategy = Z_DEFAULT_STRATEGY;
    switch (kind) {
        case 0:
        case 3:
            level = 6;
            break;
        case 4:
            level = 3;
            break;
        case 5:
            level = 3;
            strategy = Z_RLE;
            break;
        case 6:
            level = 1;
            break;
        case 7:
            level = 1;
            strategy = Z_RLE;
            break;
        case 8:
            level = 0;
            break;
        default:
            level = 9;
            break;
    }
}

void StreamDataZLib::InitStream() {
    if (GetDirection() == kCompress) {
        int level = 9;
        int strategy = Z_DEFAULT_STRATEGY;
        GetDeflateParameters(GetCompressionKind(), level, strategy);
        InstallWrapper(std::make_unique<ZLibStreamDeflate>(level, strategy));
    } else if (GetDirection() == kDecompress) {
        InstallWrapper(std::make_unique<ZLibStreamInflate>());
    } else {
        InstallWrapper(nullptr);
    }
}

}  // namespace flhelper
