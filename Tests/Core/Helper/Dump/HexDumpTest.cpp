#include <gtest/gtest.h>

#include <vector>

#include "Core/Helper/Dump/HexDump.h"

namespace {

using flhelper::FormatHexDump;

TEST(FormatHexDump, EmptyInputGivesEmptyText) {
    const uint8_t byte = 0x41;
    EXPECT_EQ(FormatHexDump(&byte, 0), L"");
    EXPECT_EQ(FormatHexDump(nullptr, 5), L"");
}

TEST(FormatHexDump, ShortLineIsPaddedToTheCharacterColumn) {
    const uint8_t bytes[] = {0x41, 0x00};
    EXPECT_EQ(FormatHexDump(bytes, 2), L"0000  41 00 " + std::wstring(52, L' ') + L"A.\n");
}

TEST(FormatHexDump, FullLineAndContinuationLine) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 17; ++i) bytes.push_back(static_cast<uint8_t>(0x30 + i));
    const std::wstring text = FormatHexDump(bytes.data(), bytes.size());
    const std::wstring first = L"0000  30 31 32 33 34 35 36 37 38 39 3a 3b 3c 3d 3e 3f " +
                               std::wstring(10, L' ') + L"0123456789:;<=>?\n";
    const std::wstring second = L"0010  40 " + std::wstring(45 + 10, L' ') + L"@\n";
    EXPECT_EQ(text, first + second);
}

TEST(FormatHexDump, NonPrintableBytesBecomeDots) {
    const uint8_t bytes[] = {0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF};
    const std::wstring text = FormatHexDump(bytes, sizeof bytes);
    EXPECT_EQ(text, L"0000  1f 20 7e 7f 80 ff " + std::wstring(30 + 10, L' ') + L". ~\x7f..\n");
}

TEST(FormatHexDump, OffsetGrowsPastFourDigits) {
    std::vector<uint8_t> bytes(0x10001, 0x61);
    const std::wstring text = FormatHexDump(bytes.data(), bytes.size());
    const std::wstring lastLine = L"10000  61 " + std::wstring(45 + 10, L' ') + L"a\n";
    ASSERT_GE(text.size(), lastLine.size());
    EXPECT_EQ(text.substr(text.size() - lastLine.size()), lastLine);
    EXPECT_NE(text.find(L"\nfff0  "), std::wstring::npos);
}

}  // namespace
