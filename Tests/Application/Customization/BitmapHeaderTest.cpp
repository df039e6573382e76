#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Application/Customization/BitmapBytes.h"
#include "Application/Customization/BitmapHeader.h"
#include "Application/Customization/Image.h"

namespace flapplication {
namespace {

using PixelSize = BitmapHeader::PixelSize;

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, std::size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

struct HeaderCase {
    std::string name;
    std::vector<uint8_t> bytes;
    std::optional<PixelSize> expected;
};

class BitmapHeaderCases : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BitmapHeaderCases, ReadsTheSizeOrNothing) {
    const auto& bytes = GetParam().bytes;
    EXPECT_EQ(BitmapHeader::ReadPixelSize(bytes.data(), bytes.size()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    All, BitmapHeaderCases,
    ::testing::Values(
        HeaderCase{"Png", fltest::PngBytes(64, 48), PixelSize{64, 48}},
        HeaderCase{"PngLargestSide", fltest::PngBytes(0x7FFFFFFF, 1), PixelSize{0x7FFFFFFF, 1}},
        HeaderCase{"PngSideTooLarge", fltest::PngBytes(0x80000000u, 1), std::nullopt},
        HeaderCase{"PngZeroWidth", fltest::PngBytes(0, 5), std::nullopt},
        HeaderCase{"PngCutInsideHeight", Truncated(fltest::PngBytes(64, 48), 23), std::nullopt},
        HeaderCase{"PngSignatureOnly", Truncated(fltest::PngBytes(64, 48), 8), std::nullopt},
        HeaderCase{"PngFirstChunkNotIhdr", WithByte(fltest::PngBytes(64, 48), 12, 'X'), std::nullopt},
        HeaderCase{"PngWrongIhdrLength", WithByte(fltest::PngBytes(64, 48), 11, 12), std::nullopt},
        HeaderCase{"Jpeg", fltest::JpegBytes(640, 480), PixelSize{640, 480}},
        HeaderCase{"JpegProgressive", fltest::JpegBytes(31, 17, 0xC2), PixelSize{31, 17}},
        HeaderCase{"JpegHuffmanTableIsNoFrame", fltest::JpegBytes(31, 17, 0xC4), std::nullopt},
        HeaderCase{"JpegCutInsideFrame", Truncated(fltest::JpegBytes(640, 480), 16), std::nullopt},
        HeaderCase{"JpegSegmentLengthPastEnd", WithByte(fltest::JpegBytes(640, 480), 5, 0xFF), std::nullopt},
        HeaderCase{"JpegSegmentLengthBelowTwo", WithByte(fltest::JpegBytes(640, 480), 5, 0x01), std::nullopt},
        HeaderCase{"JpegNoMarkerWhereOneIsDue", WithByte(fltest::JpegBytes(640, 480), 10, 0x00),
                   std::nullopt},
        HeaderCase{"JpegEndBeforeFrame", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}, std::nullopt},
        HeaderCase{"JpegOnlyStartOfImage", std::vector<uint8_t>{0xFF, 0xD8}, std::nullopt},
        HeaderCase{"JpegTrailingFill", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xFF}, std::nullopt},
        HeaderCase{"Gif", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, std::nullopt},
        HeaderCase{"Empty", std::vector<uint8_t>{}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(BitmapHeaderTest, NullDataGivesNothing) {
    EXPECT_EQ(BitmapHeader::ReadPixelSize(nullptr, 30), std::nullopt);
}

TEST(ImageWithDataTest, ZeroSizeTakesTheBitmapsOwnSizeAndAGivenSizeIsKept) {
    const auto own = Image::ImageWithData(fltest::PngBytes(40, 30));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width(), 40);
    EXPECT_EQ(own->Height(), 30);
    EXPECT_EQ(own->Bytes(), fltest::PngBytes(40, 30));

    const auto sized = Image::ImageWithData(fltest::JpegBytes(40, 30), 64, 64);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->Width(), 64);
    EXPECT_EQ(sized->Height(), 64);

    const Image resized = sized->ResizedToSize(128, 96);
    EXPECT_EQ(resized.Width(), 128);
    EXPECT_EQ(resized.Height(), 96);
    EXPECT_EQ(resized.Bytes(), sized->Bytes());
}

TEST(ImageWithDataTest, EmptyOrUnreadableBytesGiveNothing) {
    EXPECT_FALSE(Image::ImageWithData({}));
    EXPECT_FALSE(Image::ImageWithData({1, 2, 3, 4}, 64, 64));
    EXPECT_FALSE(Image::ImageWithData(Truncated(fltest::PngBytes(1, 1), 20)));
}

}  // namespace
}  // namespace flapplication
