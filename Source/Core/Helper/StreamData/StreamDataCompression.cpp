#include "Core/Helper/StreamData/StreamDataCompression.h"

namespace flhelper {

int StreamDataCompression::GetFamily(int kind) {
    switch (kind) {
        case None:
            return 1;
        case ZLibLevel9:
        case ZLibLevel6:
        case ZLibLevel3:
        case ZLibLevel3RLE:
        case ZLibLevel1:
        case ZLibLevel1RLE:
        case ZLibLevel0:
            return 2;
        case LZ4:
            return 3;
        case LzmaGood:
        case LzmaFast:
            return 4;
        default:
            return 0;
    }
}

std::wstring StreamDataCompressionName(int kind) {
    switch (kind) {
        case StreamDataCompression::None:
            return L"None";
        case StreamDataCompression::ZLibLevel9:
            return L"ZLibLevel9";
        case StreamDataCompression::ZLibLevel6:
            return L"ZLibLevel6";
        case StreamDataCompression::ZLibLevel3:
            return L"ZLibLevel3";
        case StreamDataCompression::ZLibLevel3RLE:
            return L"ZLibLevel3RLE";
        case StreamDataCompression::ZLibLevel1:
            return L"ZLibLevel1";
        case StreamDataCompression::ZLibLevel1RLE:
            return L"ZLibLevel1RLE";
        case StreamDataCompression::ZLibLevel0:
            return L"ZLibLevel0";
        case StreamDataCompression::LZ4:
            return L"LZ4";
        case StreamDataCompression::LzmaGood:
            return L"LzmaGood";
        case StreamDataCompression::LzmaFast:
            return L"LzmaFast";
        default:
            return std::to_wstring(kind);
    }
}

}  // namespace flhelper
