#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/SecureMemory/SecureWipe.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace {

bool AllZero(const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::all_of(bytes, bytes + length, [](uint8_t b) { return b == 0; });
}

// A shorter value written over a longer one keeps the longer one's tail in the buffer; the wipe must reach
// it too. The text keeps its buffer, so it can be read afterwards.
template <typename Text>
void ExpectWholeBufferWiped(Text text, const Text& shorter) {
    text = shorter;
    const auto* buffer = text.data();
    const size_t capacity = text.capacity();
    ASSERT_GT(capacity, shorter.size());
    flhelper::SecureWipe(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.data(), buffer) << "the buffer is kept, not swapped for a fresh one";
    EXPECT_TRUE(AllZero(buffer, capacity * sizeof(typename Text::value_type)));
}

TEST(SecureWipeTest, TextsAreWipedIncludingTheirUnusedCapacity) {
    ExpectWholeBufferWiped(std::string(100, 'p'), std::string("short"));
    ExpectWholeBufferWiped(std::wstring(100, L'p'), std::wstring(L"short"));
    // Short values live inside the object itself.
    ExpectWholeBufferWiped(std::string("fifteen chars!!"), std::string("abc"));
}

TEST(SecureWipeTest, ByteArrayIsZeroedInPlaceAndEmptied) {
    const std::vector<uint8_t> secret = {1, 2, 3, 4, 5};
    const flstd::ByteArrayWrapper other(secret.data(), secret.size());
    flstd::ByteArrayWrapper owner = other;
    flhelper::SecureWipe(owner);
    EXPECT_TRUE(owner.IsEmpty());
    // The buffer still lives through the other copy, which sees the zeroes.
    EXPECT_TRUE(AllZero(other.GetData(), other.GetLength()));

    flstd::ByteArrayWrapper empty;
    flhelper::SecureWipe(empty);
    EXPECT_TRUE(empty.IsEmpty());
    flhelper::SecureWipe(nullptr, 10);
}

TEST(WipingDeleterTest, WipedArraysHoldTheirBytesUntilTheLastHolderLetsGo) {
    const std::vector<uint8_t> secret = {9, 8, 7, 6};
    flstd::ByteArrayWrapper first = flhelper::MakeWipedByteArray(secret.data(), secret.size());
    ASSERT_TRUE(flhelper::IsWipedOnRelease(first));
    EXPECT_EQ(std::vector<uint8_t>(first.GetData(), first.GetData() + first.GetLength()), secret);

    // Copies share the buffer and its deleter; releasing one of them wipes nothing.
    const flstd::ByteArrayWrapper second = first;
    const flstd::ByteArrayTuple tuple = first.ToByteArrayTuple();
    EXPECT_TRUE(flhelper::IsWipedOnRelease(flstd::ByteArrayWrapper::FromByteArrayTuple(tuple)));
    first.Clear();
    EXPECT_EQ(std::vector<uint8_t>(second.GetData(), second.GetData() + second.GetLength()), secret);

    const flstd::ByteArrayWrapper zeroed = flhelper::MakeWipedByteArray(uint64_t{16});
    EXPECT_TRUE(flhelper::IsWipedOnRelease(zeroed));
    EXPECT_TRUE(AllZero(zeroed.GetData(), 16));
    EXPECT_TRUE(flhelper::IsWipedOnRelease(flhelper::MakeWipedCopy(second)));

    // A wiped array is taken as it is; an ordinary one is copied into a wiped buffer.
    EXPECT_EQ(flhelper::EnsureWipedOnRelease(second).GetData(), second.GetData());
    const flstd::ByteArrayWrapper plain(secret.data(), secret.size());
    const flstd::ByteArrayWrapper ensured = flhelper::EnsureWipedOnRelease(plain);
    EXPECT_NE(ensured.GetData(), plain.GetData());
    EXPECT_TRUE(flhelper::IsWipedOnRelease(ensured));
    EXPECT_EQ(ensured, plain);
}

TEST(WipingDeleterTest, OrdinaryAndEmptyArraysAreNotWipedOnRelease) {
    const std::vector<uint8_t> bytes = {1};
    EXPECT_FALSE(flhelper::IsWipedOnRelease(flstd::ByteArrayWrapper(bytes.data(), bytes.size())));
    EXPECT_FALSE(flhelper::IsWipedOnRelease(flstd::ByteArrayWrapper()));
    EXPECT_TRUE(flhelper::MakeWipedByteArray(uint64_t{0}).IsEmpty());
    EXPECT_TRUE(flhelper::MakeWipedByteArray(nullptr, 5).IsEmpty());
    // A plain copy of a wiped array is an ordinary array: deep copies are the caller's to wipe.
    const auto wiped = flhelper::MakeWipedByteArray(bytes.data(), bytes.size());
    EXPECT_FALSE(flhelper::IsWipedOnRelease(wiped.DeepCopy()));
}

}  // namespace
