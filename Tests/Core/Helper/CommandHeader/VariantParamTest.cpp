#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/CommandTestSupport.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace {

using flhelper::AddParamAny;
using flhelper::BCommand;
using flhelper::GetParamVariant;
using flsettings::SettingValue;
using fltest::Bytes;
using fltest::ToByteArray;
using fltest::ToBytes;

constexpr uint8_t kValue = 2;
constexpr uint8_t kTag = 3;

flstd::ByteArrayTuple Tuple(const Bytes& bytes) { return ToByteArray(bytes).ToByteArrayTuple(); }

std::string ExceptionText(const std::function<void()>& call) {
    try {
        call();
    } catch (const flstd::CException& e) {
        return e.what();
    }
    return "no exception";
}

struct RoundTrip {
    const char* name;
    SettingValue value;
    uint64_t tag;
    uint64_t length;
};

TEST(VariantParam, EveryAlternativeRoundTripsWithItsTag) {
    const std::vector<RoundTrip> cases{
        {"int32", SettingValue(int32_t{-5}), 0x200000000ULL, 4},
        {"string", SettingValue(std::wstring(L"Grüße")), 0x800000000ULL, 5},
        {"empty string", SettingValue(std::wstring()), 0x800000000ULL, 0},
        {"bool", SettingValue(true), 0x1000000000ULL, 1},
        {"byte array", SettingValue(Tuple({1, 2, 3})), 0x2000000000ULL, 3},
        {"empty byte array", SettingValue(Tuple({})), 0x2000000000ULL, 0},
        {"int32 vector", SettingValue(std::vector<int32_t>{1, -2}), 0x4200000000ULL, 16},
        {"string vector", SettingValue(std::vector<std::wstring>{L"a", L"", L"bc"}), 0x4800000000ULL, 18},
        {"bool vector", SettingValue(std::vector<bool>{true, false, true}), 0x5000000000ULL, 15},
        {"int64", SettingValue(int64_t{-0x123456789AB}), 0x400000000ULL, 8},
        {"byte array vector", SettingValue(std::vector<flstd::ByteArrayTuple>{Tuple({7}), Tuple({})}),
         0x6000000000ULL, 9},
        {"int64 vector", SettingValue(std::vector<int64_t>{1, -1}), 0x4400000000ULL, 16},
        {"empty int64 vector", SettingValue(std::vector<int64_t>{}), 0x4400000000ULL, 0},
        {"empty bool vector", SettingValue(std::vector<bool>{}), 0x5000000000ULL, 0},
        {"double", SettingValue(-2.75), 0x100000000ULL, 8},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        BCommand command(1, 17);
        AddParamAny(command, kValue, c.value, kTag);
        EXPECT_EQ(command.GetParamUInt64(kTag), (std::pair<uint64_t, uint64_t>{8, c.tag}));

        // Through the wire form, as between processes.
        BCommand received;
        received.DeserializeByteArray(command.Serialize());
        const auto [length, value] = GetParamVariant(received, kValue, kTag);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(value.index(), c.value.index());
        EXPECT_EQ(length, c.length);
    }
}

TEST(VariantParam, EncodingsOfTheValueParameter) {
    BCommand command;
    AddParamAny(command, kValue, SettingValue(std::vector<std::wstring>{L"A", L"BC"}), kTag);
    EXPECT_EQ(ToBytes(command.GetParam(kValue)), (Bytes{2, 0, 0, 0, 'A', 0, 4, 0, 0, 0, 'B', 0, 'C', 0}));
    EXPECT_EQ(ToBytes(command.GetParam(kTag)), (Bytes{0, 0, 0, 0, 0x48, 0, 0, 0}));

    AddParamAny(command, kValue, SettingValue(std::vector<int64_t>{1, 2}), kTag);
    EXPECT_EQ(ToBytes(command.GetParam(kValue)), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));

    AddParamAny(command, kValue, SettingValue(std::vector<bool>{true, false}), kTag);
    EXPECT_EQ(ToBytes(command.GetParam(kValue)), (Bytes{1, 0, 0, 0, 1, 1, 0, 0, 0, 0}));

    AddParamAny(command, kValue, SettingValue(std::wstring(L"A")), kTag);
    EXPECT_EQ(ToBytes(command.GetParam(kValue)), (Bytes{'A', 0, 0, 0}));
}

TEST(VariantParam, UndefinedWritesNothingAndMissingTagReadsUndefined) {
    BCommand command(1, 17);
    AddParamAny(command, kValue, SettingValue(), kTag);
    EXPECT_EQ(command, BCommand(1, 17));

    command.AddParamInt32(kValue, 5);
    const auto [length, value] = GetParamVariant(command, kValue, kTag);
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(value.IsUndefined());

    // A tag that is not 8 bytes long counts as missing.
    command.AddParamUInt32(kTag, 0);
    EXPECT_TRUE(GetParamVariant(command, kValue, kTag).second.IsUndefined());
}

TEST(VariantParam, TagDecidesHowTheValueIsRead) {
    BCommand command;
    command.AddParamInt32(kValue, 7);

    // No known bit: undefined.
    command.AddParamUInt64(kTag, 0x8000000000ULL | 0x1234);
    EXPECT_TRUE(GetParamVariant(command, kValue, kTag).second.IsUndefined());

    // Several bits: int32 comes first.
    command.AddParamUInt64(kTag, 0x200000000ULL | 0x800000000ULL | 0x100000000ULL);
    EXPECT_EQ(GetParamVariant(command, kValue, kTag).second, SettingValue(int32_t{7}));

    // A fixed-size kind with the wrong length: length 0 and a zero value.
    command.AddParamUInt64(kTag, 0x400000000ULL);
    const auto [length, value] = GetParamVariant(command, kValue, kTag);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(value, SettingValue(int64_t{0}));
}

TEST(VariantParam, MalformedVectorsThrow) {
    BCommand command;
    command.AddParamUInt64(kTag, uint64_t{1} << 38);
    EXPECT_EQ(ExceptionText([&] { GetParamVariant(command, kValue, kTag); }),
              "AddParamAny F_Vector unknown type");
    // A vector of doubles is no alternative either.
    command.AddParamUInt64(kTag, (uint64_t{1} << 38) | (uint64_t{1} << 32));
    EXPECT_EQ(ExceptionText([&] { GetParamVariant(command, kValue, kTag); }),
              "AddParamAny F_Vector unknown type");

    // A bool element of 2 bytes.
    command.AddParamUInt64(kTag, 0x5000000000ULL);
    command.AddParamByteArray(kValue, ToByteArray({1, 0, 0, 0, 1, 2, 0, 0, 0, 1, 0}));
    EXPECT_EQ(ExceptionText([&] { GetParamVariant(command, kValue, kTag); }),
              "BCommand::DeserializeBool(): buffer size does not fit");

    // An element list whose length points past the end.
    command.AddParamUInt64(kTag, 0x4200000000ULL);
    command.AddParamByteArray(kValue, ToByteArray({9, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_THROW(GetParamVariant(command, kValue, kTag), flstd::CException);
}

}  // namespace
