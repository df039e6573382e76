#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Frame/Crc32.h"

namespace {

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

TEST(Crc32, StandardCheckValues) {
    const std::string check = "123456789";
    EXPECT_EQ(flhelper::ComputeCrc32(Bytes(check), check.size()), 0xCBF43926u);
    EXPECT_EQ(flhelper::ComputeCrc32Variant(Bytes(check), check.size()), 0xE3069283u);
}

TEST(Crc32, CastagnoliVectorsOfThirtyTwoEqualBytes) {
    // iSCSI test vectors.
    const std::vector<uint8_t> zeros(32, 0x00);
    const std::vector<uint8_t> ones(32, 0xFF);
    EXPECT_EQ(flhelper::ComputeCrc32Variant(zeros.data(), zeros.size()), 0x8A9136AAu);
    EXPECT_EQ(flhelper::ComputeCrc32Variant(ones.data(), ones.size()), 0x62A8AB43u);
    EXPECT_EQ(flhelper::ComputeCrc32(zeros.data(), zeros.size()), 0x190A55ADu);
}

TEST(Crc32, NoBytesGiveZero) {
    const uint8_t byte = 0x41;
    EXPECT_EQ(flhelper::ComputeCrc32(&byte, 0), 0u);
    EXPECT_EQ(flhelper::ComputeCrc32(nullptr, 5), 0u);
    EXPECT_EQ(flhelper::ComputeCrc32Variant(&byte, 0), 0u);
    EXPECT_EQ(flhelper::ComputeCrc32Variant(nullptr, 5), 0u);
}

}  // namespace
