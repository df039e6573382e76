#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Core/Helper/Frame/BitScramble.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Rotation of the whole bit string (most significant bit of the first byte first), bit by bit.
Bytes RotateBits(const Bytes& in, bool right) {
    const size_t bits = in.size() * 8;
    Bytes out(in.size(), 0);
    for (size_t i = 0; i < bits; ++i) {
        const size_t source = right ? (i + bits - 1) % bits : (i + 1) % bits;
        const bool bit = (in[source / 8] >> (7 - source % 8)) & 1;
        if (bit) out[i / 8] |= static_cast<uint8_t>(1u << (7 - i % 8));
    }
    return out;
}

Bytes Scrambled(Bytes bytes) {
    flhelper::BitScramble(bytes.data(), bytes.size());
    return bytes;
}

Bytes Descrambled(Bytes bytes) {
    flhelper::BitDescramble(bytes.data(), bytes.size());
    return bytes;
}

struct ScrambleCase {
    Bytes plain;
    Bytes scrambled;
};

class BitScrambleTable : public ::testing::TestWithParam<ScrambleCase> {};

TEST_P(BitScrambleTable, ScramblesAndDescramblesAsTheWireExpects) {
    EXPECT_EQ(Scrambled(GetParam().plain), GetParam().scrambled);
    EXPECT_EQ(Descrambled(GetParam().scrambled), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitScrambleTable,
    ::testing::Values(ScrambleCase{{0x01}, {0x80}}, ScrambleCase{{0x80}, {0x40}},
                      ScrambleCase{{0x01, 0x02}, {0x00, 0x81}}, ScrambleCase{{0xFF, 0xFF}, {0xFF, 0xFF}},
                      ScrambleCase{{0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}},
                      // Crosses the eight-byte steps of the implementation.
                      ScrambleCase{{0x01, 0, 0, 0, 0, 0, 0, 0, 0x01}, {0x80, 0x80, 0, 0, 0, 0, 0, 0, 0x00}}),
    [](const ::testing::TestParamInfo<ScrambleCase>& info) {
        // The plain bytes in hex, e.g. "Plain_0102".
        static const char digits[] = "0123456789ABCDEF";
        std::string name = "Plain_";
        for (const uint8_t byte : info.param.plain) {
            name += digits[byte >> 4];
            name += digits[byte & 0x0F];
        }
        return name;
    });

TEST(BitScramble, MatchesABitwiseRotationAndDescrambleRestoresEveryLength) {
    std::mt19937 random(12345);
    for (size_t length = 1; length <= 300; ++length) {
        Bytes original(length);
        for (auto& byte : original) byte = static_cast<uint8_t>(random());
        const Bytes scrambled = Scrambled(original);
        ASSERT_EQ(scrambled, RotateBits(original, true)) << "length " << length;
        ASSERT_EQ(Descrambled(scrambled), original) << "length " << length;
        ASSERT_EQ(Descrambled(original), RotateBits(original, false)) << "length " << length;
    }
}

TEST(BitScramble, ScrambleIntoPiecesEqualsScramblingTheWhole) {
    std::mt19937 random(99);
    Bytes original(1000);
    for (auto& byte : original) byte = static_cast<uint8_t>(random());
    Bytes pieces(original.size());
    uint8_t previous = original.back();
    for (size_t offset = 0; offset < original.size(); offset += 37) {
        const size_t count = std::min<size_t>(37, original.size() - offset);
        flhelper::BitScrambleInto(original.data() + offset, pieces.data() + offset, count, previous);
        previous = original[offset + count - 1];
    }
    EXPECT_EQ(pieces, Scrambled(original));
}

// The copying forms write exactly the bytes of the in-place forms, for every length (the vectorised loops
// and their ends), and nothing behind the payload.
TEST(BitScramble, CopyingFormsEqualTheInPlaceFormsForEveryLength) {
    std::mt19937 random(77);
    for (size_t length = 1; length <= 300; ++length) {
        Bytes original(length);
        for (auto& byte : original) byte = static_cast<uint8_t>(random());
        Bytes out(length + 1, 0xEE);
        flhelper::BitScrambleInto(original.data(), out.data(), length, original.back());
        ASSERT_EQ(Bytes(out.begin(), out.end() - 1), Scrambled(original)) << "length " << length;
        ASSERT_EQ(out.back(), 0xEE);
        std::fill(out.begin(), out.end(), 0xEE);
        flhelper::BitDescrambleInto(original.data(), out.data(), length);
        ASSERT_EQ(Bytes(out.begin(), out.end() - 1), Descrambled(original)) << "length " << length;
        ASSERT_EQ(out.back(), 0xEE);
    }
    // Overlapping buffers are descrambled as a copy of the source.
    Bytes buffer{0x00, 0x81, 0x40, 0x01};
    const Bytes expected = Descrambled(Bytes(buffer.begin() + 1, buffer.end()));
    flhelper::BitDescrambleInto(buffer.data() + 1, buffer.data(), 3);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 3), expected);
}

TEST(BitScramble, NullBufferOrNoBytesChangeNothing) {
    flhelper::BitScramble(nullptr, 4);
    Bytes bytes{0x12, 0x34};
    flhelper::BitScramble(bytes.data(), 0);
    flhelper::BitDescramble(bytes.data(), 0);
    EXPECT_EQ(bytes, (Bytes{0x12, 0x34}));
}

class BitDescrambleLog : public fltest::CoreRuntime {};

TEST_F(BitDescrambleLog, NullBufferWithALengthIsLoggedAsCritical) {
    const fltest::LogCapture log(Home());
    flhelper::BitDescramble(nullptr, 3);
    const auto lines = log.LinesWith("flhelper::BitDescramble(): sData passed to be descrambled is NULL!");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("!!!"), std::string::npos);

    flhelper::BitScramble(nullptr, 3);
    flhelper::BitDescramble(nullptr, 0);
    EXPECT_EQ(log.LinesWith("BitDescramble").size(), 1u);
}

}  // namespace
