#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Std/CException.h"

namespace {

using flhelper::BCommand;
using fltest::Bytes;
using fltest::ToByteArray;
using fltest::ToBytes;

std::string ThrownText(const std::function<void()>& action) {
    try {
        action();
    } catch (const flstd::CException& e) {
        return e.what();
    }
    return "<nothing thrown>";
}

TEST(ElementCodecs, WritersGiveLittleEndianBytes) {
    boost::uuids::uuid uuid{};
    uuid.data[0] = 0x10;
    uuid.data[15] = 0x1F;
    EXPECT_EQ(ToBytes(flhelper::SerializeInteger8(0xAB)), (Bytes{0xAB}));
    EXPECT_EQ(ToBytes(flhelper::SerializeInteger32(0x01020304)), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(ToBytes(flhelper::SerializeInteger32Signed(-1)), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ToBytes(flhelper::SerializeInteger64(0x0102030405060708ULL)), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(ToBytes(flhelper::SerializeUuid(uuid)), Bytes(uuid.begin(), uuid.end()));
    EXPECT_EQ(ToBytes(flhelper::SerializeString("hi")), (Bytes{'h', 'i'}));
    EXPECT_EQ(ToBytes(flhelper::SerializeWideStringUtf16(L"h\u00C4", false)), (Bytes{'h', 0, 0xC4, 0}));
    EXPECT_EQ(ToBytes(flhelper::SerializeWideStringUtf16(L"h", true)), (Bytes{'h', 0, 0, 0}));
    EXPECT_EQ(ToBytes(flhelper::SerializeWideStringUtf16(L"", true)), (Bytes{0, 0}));
    EXPECT_TRUE(flhelper::SerializeWideStringUtf16(L"", false).IsEmpty());
}

TEST(ElementCodecs, ReadersRoundTrip) {
    EXPECT_EQ(flhelper::DeserializeInteger8(ToByteArray({0xAB})), 0xAB);
    EXPECT_EQ(flhelper::DeserializeInteger(ToByteArray({4, 3, 2, 1})), 0x01020304u);
    EXPECT_EQ(flhelper::DeserializeIntegerSigned(ToByteArray({0xFE, 0xFF, 0xFF, 0xFF})), -2);
    EXPECT_EQ(BCommand::DeserializeInteger64(flhelper::SerializeInteger64(static_cast<uint64_t>(-9))), -9);
    EXPECT_TRUE(BCommand::DeserializeBool(ToByteArray({2})));
    EXPECT_FALSE(BCommand::DeserializeBool(ToByteArray({0})));
    EXPECT_EQ(flhelper::DeserializeString(ToByteArray({'o', 'k'})), "ok");
    EXPECT_EQ(flhelper::DeserializeString(flstd::ByteArrayWrapper()), "");
    EXPECT_EQ(flhelper::DeserializeUtf16ToWide(flhelper::SerializeWideStringUtf16(L"x\U0001F600", false)),
              L"x\U0001F600");
    EXPECT_EQ(flhelper::DeserializeUtf16ToWide(ToByteArray({'a', 0, 'b'})), L"a");  // odd last byte ignored
    const Bytes units = {'a', 0, 'b', 0};
    EXPECT_EQ(flhelper::DeserializeUtf16Buffer(units.data(), units.size()), L"ab");
    EXPECT_EQ(flhelper::DeserializeUtf16Buffer(nullptr, 4), L"");
}

TEST(ElementCodecs, FixedSizeReadersRefuseOtherSizes) {
    EXPECT_EQ(ThrownText([] {
                  flhelper::DeserializeInteger8(ToByteArray({1, 2}));
              }),
              "DeserializeInteger8(): buffer size does not fit");
    EXPECT_EQ(ThrownText([] { flhelper::DeserializeInteger8(flstd::ByteArrayWrapper()); }),
              "DeserializeInteger8(): buffer size does not fit");
    EXPECT_EQ(ThrownText([] {
                  flhelper::DeserializeInteger(ToByteArray({1, 2, 3}));
              }),
              "DeserializeInteger(): buffer size does not fit");
    EXPECT_EQ(ThrownText([] {
                  flhelper::DeserializeIntegerSigned(ToByteArray({1, 2, 3, 4, 5}));
              }),
              "DeserializeInteger(): buffer size does not fit");
    EXPECT_EQ(ThrownText([] {
                  BCommand::DeserializeInteger64(ToByteArray({1, 2, 3, 4}));
              }),
              "BCommand::DeserializeInteger64(): buffer size does not fit");
    EXPECT_EQ(ThrownText([] {
                  BCommand::DeserializeBool(ToByteArray({1, 0}));
              }),
              "BCommand::DeserializeBool(): buffer size does not fit");
}

TEST(ElementCodecs, UuidReaderTakesTheFirstSixteenOfSixteenOrMore) {
    Bytes bytes(17);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    const boost::uuids::uuid uuid = flhelper::DeserializeUUID(ToByteArray(bytes));
    EXPECT_EQ(Bytes(uuid.begin(), uuid.end()), Bytes(bytes.begin(), bytes.begin() + 16));
    EXPECT_NO_THROW(flhelper::DeserializeUUID(ToByteArray(Bytes(16, 1))));
    EXPECT_EQ(ThrownText([] { flhelper::DeserializeUUID(ToByteArray(Bytes(15, 1))); }),
              "DeserializeUUID(): buffer size does not fit");
}

TEST(ByteArrayHelper, ListReaderReportsBrokenLengths) {
    const auto identity = [](const flstd::ByteArrayWrapper& element) { return element; };
    EXPECT_EQ(
        ThrownText([&] {
            flhelper::ByteArrayHelper::ByteArrayTupleToVector<flstd::ByteArrayWrapper>(
                ToByteArray({5, 0, 0, 0, 0x41}), identity);
        }),
        "ByteArrayHelper::ByteArrayTupleToVector(): length (5) is larger than bytes left in buffer (1)");
    EXPECT_EQ(ThrownText([&] {
                  flhelper::ByteArrayHelper::ByteArrayTupleToVector<flstd::ByteArrayWrapper>(
                      ToByteArray({1, 0, 0, 0, 7, 9, 9, 9}), identity);
              }),
              "ByteArrayHelper::ByteArrayTupleToVector(): length could not be read, bytesLeft=3");
    // A huge announced length is refused before anything is allocated for it.
    EXPECT_EQ(ThrownText([&] {
                  flhelper::ByteArrayHelper::ByteArrayTupleToVector<flstd::ByteArrayWrapper>(
                      ToByteArray({0xFF, 0xFF, 0xFF, 0xFF, 1}), identity);
              }),
              "ByteArrayHelper::ByteArrayTupleToVector(): length (4294967295) is larger than bytes left in "
              "buffer (1)");
}

TEST(ByteArrayHelper, ListReaderHandsEveryElementToItsParser) {
    const Bytes list = {2, 0, 0, 0, 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 3};
    const auto [sizes, consumed] = flhelper::ByteArrayHelper::ByteArrayTupleToVector<uint64_t>(
        ToByteArray(list), [](const flstd::ByteArrayWrapper& element) { return element.GetLength(); });
    EXPECT_EQ(sizes, (std::vector<uint64_t>{2, 0, 1}));
    EXPECT_EQ(consumed, list.size());

    const flstd::ByteArrayTuple tuple = ToByteArray(list).ToByteArrayTuple();
    const auto fromTuple = flhelper::ByteArrayHelper::ByteArrayTupleToVector<uint64_t>(
        tuple, [](const flstd::ByteArrayWrapper& element) { return element.GetLength(); });
    EXPECT_EQ(fromTuple.first, sizes);

    const auto empty = flhelper::ByteArrayHelper::ByteArrayTupleToVector<int>(
        flstd::ByteArrayWrapper(), [](const flstd::ByteArrayWrapper&) { return 1; });
    EXPECT_TRUE(empty.first.empty());
    EXPECT_EQ(empty.second, 0u);
}

TEST(ByteArrayHelper, NestedCommandLists) {
    BCommand first(1, 3);
    first.AddParamString(2, L"inner");
    const BCommand second(9);
    const flstd::ByteArrayWrapper list =
        flhelper::ByteArrayHelper::VectorToByteArray({first.Serialize(), second.Serialize()});

    const auto [commands, consumed] = flhelper::ByteArrayHelper::ByteArrayTupleToItemVector(list);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], first);
    EXPECT_EQ(commands[1], second);
    EXPECT_EQ(consumed, list.GetLength());

    const flstd::ByteArrayWrapper broken =
        flhelper::ByteArrayHelper::VectorToByteArray({ToByteArray({1, 1, 7})});
    EXPECT_EQ(ThrownText([&] { flhelper::ByteArrayHelper::ByteArrayTupleToItemVector(broken); }),
              "not enough data paramLen");
}

}  // namespace
