#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Core/Helper/Meeting/CSparseArray.h"
#include "Core/Helper/Std/CException.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::ParticipantPermission;
using flhelper::PermissionAlterationValue;
using flhelper::PermissionArray;

using Bytes = std::vector<uint8_t>;

PermissionArray Make(std::initializer_list<std::pair<int32_t, uint32_t>> entries) {
    PermissionArray array;
    for (const auto& [key, value] : entries) {
        array.Set(static_cast<ParticipantPermission>(key), static_cast<PermissionAlterationValue>(value));
    }
    return array;
}

Bytes ToBytes(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) return {};
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

class CSparseArrayTest : public fltest::CoreRuntime {};

TEST_F(CSparseArrayTest, FindSetAndErase) {
    PermissionArray array;
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_FALSE(array.Find(ParticipantPermission{3}).has_value());
    array.Set(ParticipantPermission{3}, PermissionAlterationValue::Denied);
    EXPECT_FALSE(array.IsEmpty());
    EXPECT_EQ(PermissionAlterationValue::Denied, array.Find(ParticipantPermission{3}));
    array.Set(ParticipantPermission{3}, PermissionAlterationValue::Allowed);
    EXPECT_EQ(PermissionAlterationValue::Allowed, array.Find(ParticipantPermission{3}));
    EXPECT_TRUE(array.Erase(ParticipantPermission{3}));
    EXPECT_FALSE(array.Erase(ParticipantPermission{3}));
    EXPECT_TRUE(array.IsEmpty());
}

TEST_F(CSparseArrayTest, PackAndUnpack) {
    const PermissionArray array = Make({{0, 1}, {5, 3}});
    EXPECT_EQ((Bytes{0x40, 0x30}), ToBytes(array.Pack()));
    EXPECT_EQ(array, PermissionArray::Unpack(array.Pack()));

    const PermissionArray all = Make({{0, 1}, {1, 2}, {2, 3}, {3, 1}, {13, 2}});
    EXPECT_EQ((Bytes{0b01101101, 0x00, 0x00, 0b00100000}), ToBytes(all.Pack()));
    EXPECT_EQ(all, PermissionArray::Unpack(all.Pack()));

    EXPECT_TRUE(ToBytes(PermissionArray().Pack()).empty());
    EXPECT_TRUE(PermissionArray::Unpack(flstd::ByteArrayWrapper()).IsEmpty());
    // Zero values become no entries.
    const uint8_t zeros[3] = {0, 0, 0x01};
    EXPECT_EQ(Make({{11, 1}}), PermissionArray::Unpack(zeros, sizeof(zeros)));
}

TEST_F(CSparseArrayTest, SetRefusesValuesThatDoNotFitTwoBits) {
    PermissionArray array = Make({{1, 1}, {2, 2}});
    const Bytes packed = ToBytes(array.Pack());
    EXPECT_THROW(array.Set(ParticipantPermission{1}, static_cast<PermissionAlterationValue>(4)),
                 std::logic_error);
    EXPECT_THROW(array.Set(ParticipantPermission{0}, static_cast<PermissionAlterationValue>(0)),
                 std::logic_error);
    EXPECT_THROW(array.Set(ParticipantPermission{-1}, PermissionAlterationValue::Allowed), std::logic_error);
    EXPECT_EQ(Make({{1, 1}, {2, 2}}), array);
    EXPECT_EQ(packed, ToBytes(array.Pack()));
}

TEST_F(CSparseArrayTest, UnpackRefusesAnOverlongForm) {
    const uint8_t byte = 0x40;
    EXPECT_THROW(PermissionArray::Unpack(&byte, PermissionArray::MaxPackedLength + 1), flstd::CException);
}

TEST_F(CSparseArrayTest, AlterationsTurnTheOldArrayIntoTheNew) {
    const PermissionArray newArray = Make({{2, 1}});
    const PermissionArray oldArray = Make({{2, 2}, {7, 1}});
    const PermissionArray alterations = PermissionArray::MakeAlterations(newArray, oldArray);
    EXPECT_EQ(Make({{2, 1}, {7, 3}}), alterations);
    EXPECT_EQ(newArray, PermissionArray::ApplyAlterations(oldArray, alterations));

    // Round trip through the byte form, as the alterations travel.
    EXPECT_EQ(newArray,
              PermissionArray::ApplyAlterations(oldArray, PermissionArray::Unpack(alterations.Pack())));

    // From and to empty arrays.
    EXPECT_EQ(Make({{1, 3}, {4, 3}}), PermissionArray::MakeAlterations({}, Make({{1, 1}, {4, 2}})));
    EXPECT_TRUE(PermissionArray::ApplyAlterations(Make({{1, 1}, {4, 2}}), Make({{1, 3}, {4, 3}})).IsEmpty());
    EXPECT_EQ(Make({{9, 2}}), PermissionArray::ApplyAlterations({}, Make({{9, 2}, {10, 3}})));
}

}  // namespace
