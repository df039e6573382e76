#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"

namespace {

using flstd::ByteArrayTuple;
using flstd::ByteArrayWrapper;

ByteArrayWrapper Bytes(std::initializer_list<uint8_t> bytes) {
    const std::vector<uint8_t> v(bytes);
    return ByteArrayWrapper(v.data(), v.size());
}

std::vector<uint8_t> ToVector(const ByteArrayWrapper& b) {
    if (b.IsEmpty()) {
        return {};
    }
    return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetLength());
}

TEST(ByteArrayWrapperTest, ConstructionCopiesOrZeroes) {
    uint8_t source[] = {1, 2, 3};
    ByteArrayWrapper copied(source, 3);
    source[0] = 9;  // the wrapper holds its own copy
    EXPECT_EQ(ToVector(copied), (std::vector<uint8_t>{1, 2, 3}));

    const ByteArrayWrapper zeroed(uint64_t{4});
    EXPECT_EQ(ToVector(zeroed), (std::vector<uint8_t>{0, 0, 0, 0}));

    ByteArrayWrapper allocated = Bytes({7, 7});
    allocated.Allocate(3);
    EXPECT_EQ(ToVector(allocated), (std::vector<uint8_t>{0, 0, 0}));
    allocated.Allocate(0);
    EXPECT_TRUE(allocated.IsEmpty());
    EXPECT_EQ(allocated.GetLength(), 0u);
    EXPECT_EQ(allocated.GetBuffer(), nullptr);

    EXPECT_TRUE(ByteArrayWrapper(nullptr, 5).IsEmpty());
    EXPECT_TRUE(ByteArrayWrapper(source, 0).IsEmpty());
}

TEST(ByteArrayWrapperTest, CopiesShareTheBufferAndDeepCopiesDoNot) {
    const ByteArrayWrapper original = Bytes({1, 2, 3});
    const ByteArrayWrapper shared = original;
    const ByteArrayWrapper deep = original.DeepCopy();

    EXPECT_EQ(shared.GetData(), original.GetData());
    EXPECT_NE(deep.GetData(), original.GetData());
    EXPECT_EQ(deep, original);

    original.GetData()[0] = 0xEE;
    EXPECT_EQ(shared.GetData()[0], 0xEE);
    EXPECT_EQ(deep.GetData()[0], 1);

    ByteArrayWrapper assignedShared;
    assignedShared.Assign(original, false);
    EXPECT_EQ(assignedShared.GetData(), original.GetData());
    ByteArrayWrapper assignedCopy;
    assignedCopy.Assign(original, true);
    EXPECT_NE(assignedCopy.GetData(), original.GetData());
    EXPECT_EQ(assignedCopy, original);

    // Assigning an array to itself by copy keeps its bytes.
    ByteArrayWrapper self = Bytes({4, 5});
    self.Assign(self, true);
    EXPECT_EQ(self, Bytes({4, 5}));
}

TEST(ByteArrayWrapperTest, ClearAndMoveLeaveTheEmptyValue) {
    ByteArrayWrapper b = Bytes({1, 2});
    const ByteArrayWrapper keep = b;
    b.Clear();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.GetLength(), 0u);
    EXPECT_EQ(keep, Bytes({1, 2}));

    ByteArrayWrapper source = Bytes({3});
    ByteArrayWrapper moved = std::move(source);
    EXPECT_EQ(moved, Bytes({3}));
    EXPECT_TRUE(source.IsEmpty());  // NOLINT(bugprone-use-after-move): the moved-from state is specified
    EXPECT_EQ(source.GetLength(), 0u);
}

TEST(ByteArrayWrapperTest, IsEmptyForZeroLengthOrNoBuffer) {
    EXPECT_TRUE(ByteArrayWrapper().IsEmpty());
    EXPECT_TRUE(ByteArrayWrapper::FromByteArrayTuple(ByteArrayTuple(5, nullptr)).IsEmpty());
    EXPECT_TRUE(
        ByteArrayWrapper::FromByteArrayTuple(ByteArrayTuple(0, std::make_shared<uint8_t[]>(3))).IsEmpty());
    EXPECT_FALSE(Bytes({0}).IsEmpty());
}

TEST(ByteArrayWrapperTest, EqualityComparesLengthAndBytes) {
    EXPECT_EQ(Bytes({1, 2}), Bytes({1, 2}));
    EXPECT_NE(Bytes({1, 2}), Bytes({1, 3}));
    EXPECT_NE(Bytes({1, 2}), Bytes({1, 2, 0}));
    EXPECT_NE(Bytes({0}), ByteArrayWrapper());
    EXPECT_EQ(ByteArrayWrapper(), ByteArrayWrapper::FromByteArrayTuple(ByteArrayTuple(3, nullptr)));
}

TEST(ByteArrayWrapperTest, OrderingIsByteWiseWithPrefixFirst) {
    const std::vector<ByteArrayWrapper> ascending = {
        ByteArrayWrapper(),  Bytes({0x00}), Bytes({0x01}), Bytes({0x01, 0x00}),
        Bytes({0x01, 0xFF}), Bytes({0x02}), Bytes({0x80}), Bytes({0xFF, 0x00, 0x00})};
    for (size_t i = 0; i < ascending.size(); ++i) {
        for (size_t j = 0; j < ascending.size(); ++j) {
            SCOPED_TRACE(::testing::Message() << "i=" << i << " j=" << j);
            EXPECT_EQ(ascending[i] < ascending[j], i < j);
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
        }
    }
    // Usable as a map key (the stream-key map keys on byte arrays).
    std::map<ByteArrayWrapper, int> keys;
    keys[Bytes({2})] = 3;
    keys[Bytes({1, 0})] = 2;
    keys[Bytes({1})] = 1;
    keys[Bytes({1})] = 10;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys.begin()->second, 10);
    EXPECT_EQ(keys.rbegin()->second, 3);
}

TEST(ByteArrayWrapperTest, ConcatenationBuildsANewArray) {
    const ByteArrayWrapper a = Bytes({1, 2});
    const ByteArrayWrapper b = Bytes({3});
    const ByteArrayWrapper joined = ByteArrayWrapper::Concatenate(a, b);
    EXPECT_EQ(joined, Bytes({1, 2, 3}));
    EXPECT_NE(joined.GetData(), a.GetData());
    EXPECT_EQ(a + ByteArrayWrapper(), a);
    EXPECT_EQ(ByteArrayWrapper() + b, b);
    EXPECT_TRUE((ByteArrayWrapper() + ByteArrayWrapper()).IsEmpty());
}

TEST(ByteArrayWrapperTest, ConcatenationOverflowThrowsBeforeAllocating) {
    // Two tuples that claim lengths summing beyond 64 bits; the buffers are tiny and never read.
    const auto tiny = std::make_shared<uint8_t[]>(1);
    const ByteArrayWrapper huge =
        ByteArrayWrapper::FromByteArrayTuple(ByteArrayTuple(std::numeric_limits<uint64_t>::max(), tiny));
    const ByteArrayWrapper two = ByteArrayWrapper::FromByteArrayTuple(ByteArrayTuple(2, tiny));
    EXPECT_THROW(ByteArrayWrapper::Concatenate(huge, two), flstd::CException);
    EXPECT_THROW(two + huge, flstd::CException);
}

TEST(ByteArrayWrapperTest, TupleConversionsShareOrCopyByFlag) {
    const ByteArrayWrapper original = Bytes({0xDE, 0xAD});

    const ByteArrayTuple shared = original.ToByteArrayTuple(false);
    EXPECT_EQ(shared.first, 2u);
    EXPECT_EQ(shared.second.get(), original.GetData());

    const ByteArrayTuple copied = original.ToByteArrayTuple(true);
    EXPECT_EQ(copied.first, 2u);
    EXPECT_NE(copied.second.get(), original.GetData());
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(copied), (std::vector<uint8_t>{0xDE, 0xAD}));

    const ByteArrayWrapper back = ByteArrayWrapper::FromByteArrayTuple(shared);
    EXPECT_EQ(back.GetData(), original.GetData());
    const ByteArrayWrapper backCopy = ByteArrayWrapper::FromByteArrayTuple(shared, true);
    EXPECT_NE(backCopy.GetData(), original.GetData());
    EXPECT_EQ(backCopy, original);

    const ByteArrayTuple empty = ByteArrayWrapper().ToByteArrayTuple(true);
    EXPECT_EQ(empty.first, 0u);
    EXPECT_EQ(empty.second, nullptr);
}

TEST(ByteArrayWrapperTest, Print) {
    EXPECT_EQ(Bytes({0x01, 0xAB}).Print(), L"{01ab}");
    EXPECT_EQ(ByteArrayWrapper().Print(), L"{}");

    ByteArrayWrapper b32(uint64_t{32});
    for (uint8_t i = 0; i < 32; ++i) {
        b32.GetData()[i] = static_cast<uint8_t>(i * 8);
    }
    std::wstring expected = L"{";
    for (int i = 0; i < 32; ++i) {
        static const wchar_t digits[] = L"0123456789abcdef";
        expected += digits[(i * 8) >> 4 & 0xF];
        expected += digits[(i * 8) & 0xF];
    }
    expected += L"}";
    EXPECT_EQ(b32.Print(), expected);
    EXPECT_EQ(b32.Print().size(), 66u);

    EXPECT_EQ(ByteArrayWrapper(uint64_t{33}).Print(), L"{33 bytes}");
}

TEST(ByteArrayTupleTest, ConvertStringToByteArrayTuple) {
    const ByteArrayTuple withZero = flstd::ConvertStringToByteArrayTuple("abc", 1);
    EXPECT_EQ(withZero.first, 4u);
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(withZero), (std::vector<uint8_t>{'a', 'b', 'c', 0}));

    const ByteArrayTuple plain = ConvertStringToByteArrayTuple("abc", 0);  // also reachable unqualified
    EXPECT_EQ(plain.first, 3u);
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(plain), (std::vector<uint8_t>{'a', 'b', 'c'}));

    const ByteArrayTuple terminatorOnly = flstd::ConvertStringToByteArrayTuple("", 1);
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(terminatorOnly), (std::vector<uint8_t>{0}));
    EXPECT_EQ(flstd::ConvertStringToByteArrayTuple("", 0).first, 0u);

    // Embedded NULs are bytes like any other.
    const ByteArrayTuple embedded = flstd::ConvertStringToByteArrayTuple(std::string("a\0b", 3), 0);
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(embedded), (std::vector<uint8_t>{'a', 0, 'b'}));

    EXPECT_THROW(flstd::ConvertStringToByteArrayTuple("abc", 2), flstd::CException);
}

TEST(ByteArrayTupleTest, SizeLimitOfStringConversion) {
    EXPECT_NO_THROW(flstd::CheckStringToByteArrayTupleSize(2147483647u, 0));
    EXPECT_NO_THROW(flstd::CheckStringToByteArrayTupleSize(2147483646u, 1));
    for (const auto& [length, extra] : std::vector<std::pair<uint64_t, uint64_t>>{
             {2147483648u, 0}, {2147483647u, 1}, {std::numeric_limits<uint64_t>::max(), 1}}) {
        try {
            flstd::CheckStringToByteArrayTupleSize(length, extra);
            ADD_FAILURE() << "no exception for " << length << " + " << extra;
        } catch (const flstd::CException& e) {
            EXPECT_STREQ(e.what(), "ConvertStringToByteArrayTuple(): plaintext too long");
        }
    }
}

TEST(ByteArrayTupleTest, CopyToVectorOfEmptyTuples) {
    EXPECT_TRUE(flstd::CopyByteArrayTupleToVector(ByteArrayTuple(0, nullptr)).empty());
    EXPECT_TRUE(flstd::CopyByteArrayTupleToVector(ByteArrayTuple(4, nullptr)).empty());
}

}  // namespace
