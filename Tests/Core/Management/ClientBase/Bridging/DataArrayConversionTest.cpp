#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Management/ClientBase/Bridging/DataArrayConversion.h"

namespace {

using namespace flclientbase;

TEST(DataArrayConversionTest, DataVectorTakesCopiesOfTheDataElementsInOrder) {
    std::vector<uint8_t> a{1, 2, 3};
    const std::vector<uint8_t> b{9};
    BridgedArray array{BoxedValue(std::string("text")), a, BoxedValue(int32_t{5}), b};
    const auto buffers = dataVectorWithArray(array);
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0], flstd::ByteArrayWrapper(a.data(), a.size()));
    EXPECT_EQ(buffers[1], flstd::ByteArrayWrapper(b.data(), b.size()));

    std::get<std::vector<uint8_t>>(array[1])[0] = 0xEE;
    EXPECT_EQ(buffers[0].GetData()[0], 1) << "a copy";

    const BridgedArray back = arrayWithDataVector(buffers);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(back[0]), a);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(back[1]), b);
    buffers[1].GetData()[0] = 0;
    EXPECT_EQ(std::get<std::vector<uint8_t>>(back[1]), b) << "a copy";
}

TEST(DataArrayConversionTest, EmptyBufferGivesEmptyData) {
    const BridgedArray array = arrayWithDataVector({flstd::ByteArrayWrapper()});
    ASSERT_EQ(array.size(), 1u);
    EXPECT_TRUE(std::get<std::vector<uint8_t>>(array[0]).empty());
    const auto buffers = dataVectorWithArray(array);
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_TRUE(buffers[0].IsEmpty());
}

}  // namespace
