#include <gtest/gtest.h>

#include <memory>

#include "Core/Helper/StreamData/AdaptiveStreamData.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "Core/Helper/StreamData/StreamDataLZ4Compressor.h"
#include "Core/Helper/StreamData/StreamDataLZ4Decompressor.h"
#include "Core/Helper/StreamData/StreamDataLZMA.h"
#include "Core/Helper/StreamData/StreamDataZLib.h"
#include "Support/CoreRuntime.h"

namespace fltest {
namespace {

using namespace flhelper;

class StreamDataFactoryTest : public CoreRuntime {
protected:
    std::shared_ptr<StreamDataFactory::Interface> m_factory = StreamDataFactory::CreateFactory();
};

TEST_F(StreamDataFactoryTest, KindOneIsThePlainBufferInBothDirections) {
    for (const bool decompress : {false, true}) {
        const auto data = m_factory->Create(decompress, 1, true);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(typeid(*data), typeid(StreamDataBase));
        EXPECT_EQ(data->GetCompressionKind(), 1);
    }
}

TEST_F(StreamDataFactoryTest, ZLibKindsGiveZLibObjectsOrTheAdaptiveCompressor) {
    for (int kind = 2; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        for (const bool decompress : {false, true}) {
            const auto plain = m_factory->Create(decompress, kind, false);
            ASSERT_NE(plain, nullptr);
            EXPECT_EQ(typeid(*plain), typeid(StreamDataZLib));
            EXPECT_EQ(plain->GetCompressionKind(), kind);
            EXPECT_EQ(std::dynamic_pointer_cast<StreamDataZLib>(plain)->GetDirection(),
                      decompress ? StreamDataZStreamAPI::kDecompress : StreamDataZStreamAPI::kCompress);

            // The adaptive flag always gives a compressor.
            const auto adaptive =
                std::dynamic_pointer_cast<AdaptiveStreamData>(m_factory->Create(decompress, kind, true));
            ASSERT_NE(adaptive, nullptr);
            EXPECT_EQ(adaptive->GetDirection(), StreamDataZStreamAPI::kCompress);
            EXPECT_EQ(adaptive->GetCompressionKind(), kind);
            EXPECT_FALSE(adaptive->IsCompressionChangePending());
        }
    }
}

TEST_F(StreamDataFactoryTest, LZ4AndLZMAKinds) {
    const auto compressor = m_factory->Create(false, 10, true);
    ASSERT_NE(compressor, nullptr);
    EXPECT_EQ(typeid(*compressor), typeid(StreamDataLZ4Compressor));
    EXPECT_EQ(compressor->GetCompressionKind(), 10);
    const auto decompressor = m_factory->Create(true, 10, false);
    ASSERT_NE(decompressor, nullptr);
    EXPECT_EQ(typeid(*decompressor), typeid(StreamDataLZ4Decompressor));
    EXPECT_EQ(decompressor->GetCompressionKind(), 1);

    for (const int kind : {11, 12}) {
        for (const bool decompress : {false, true}) {
            const auto lzma =
                std::dynamic_pointer_cast<StreamDataLZMA>(m_factory->Create(decompress, kind, true));
            ASSERT_NE(lzma, nullptr);
            EXPECT_EQ(lzma->GetCompressionKind(), kind);
            EXPECT_EQ(lzma->GetDirection(), decompress ? 1 : 0);
        }
    }
}

TEST_F(StreamDataFactoryTest, UnsupportedKindsGiveNothing) {
    for (const int kind : {-1, 0, 9, 13, 14, 255}) {
        EXPECT_EQ(m_factory->Create(false, kind, false), nullptr) << kind;
        EXPECT_EQ(m_factory->Create(true, kind, true), nullptr) << kind;
    }
}

TEST(StreamDataCompressionTest, MaskFamiliesAndNames) {
    EXPECT_EQ(StreamDataFactory::GetSupportedCompressionMask(), 0x1DFEu);

    struct FamilyCase {
        int a;
        int b;
        bool same;
    };
    for (const FamilyCase& c :
         {FamilyCase{2, 8, true}, FamilyCase{10, 11, false}, FamilyCase{9, 13, true},
          FamilyCase{11, 12, true}, FamilyCase{1, 2, false}, FamilyCase{0, 9, true}, FamilyCase{1, 1, true},
          FamilyCase{10, 10, true}, FamilyCase{12, 13, false}}) {
        EXPECT_EQ(StreamDataFactory::IsSameCompressionFamily(c.a, c.b), c.same) << c.a << " " << c.b;
    }

    const wchar_t* const names[] = {L"0",          L"None",
                                    L"ZLibLevel9", L"ZLibLevel6",
                                    L"ZLibLevel3", L"ZLibLevel3RLE",
                                    L"ZLibLevel1", L"ZLibLevel1RLE",
                                    L"ZLibLevel0", L"9",
                                    L"LZ4",        L"LzmaGood",
                                    L"LzmaFast",   L"13",
                                    L"14"};
    for (int kind = 0; kind <= 14; ++kind) EXPECT_EQ(StreamDataCompressionName(kind), names[kind]) << kind;
    EXPECT_EQ(StreamDataCompressionName(-3), L"-3");
}

}  // namespace
}  // namespace fltest
