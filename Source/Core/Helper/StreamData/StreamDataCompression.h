#pragma once

#include <string>

namespace flhelper {

// The compression kinds shared with the peers (announced as a bit mask, chosen per stream).
namespace StreamDataCompression {
constexpr int None = 1;
constexpr int ZLibLevel9 = 2;
constexpr int ZLibLevel6 = 3;
constexpr int ZLibLevel3 = 4;
constexpr int ZLibLevel3RLE = 5;
constexpr int ZLibLevel1 = 6;
constexpr int ZLibLevel1RLE = 7;
constexpr int ZLibLevel0 = 8;
constexpr int LZ4 = 10;
constexpr int LzmaGood = 11;
constexpr int LzmaFast = 12;

// Family of a kind: 1 none, 2 zlib, 3 LZ4, 4 LZMA; 0 for kind 9 and every kind outside 1 to 12.
int GetFamily(int kind);
}  // namespace StreamDataCompression

// "None", "ZLibLevel9", ... "LzmaFast"; other numbers as their decimal value ("9", "14").
std::wstring StreamDataCompressionName(int kind);

}  // namespace flhelper
