#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Meeting/CountryPhoneData.h"
#include "Core/Helper/Std/CException.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::PhoneWidgetType::CountryPhoneData;

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const flstd::ByteArrayWrapper& bytes) {
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

CountryPhoneData MakeRow() {
    CountryPhoneData row;
    row.number = 0x01020304;
    row.countryName = L"Germany";
    row.callingCode = L"49";
    row.thirdText = L"+49 30 1234";
    row.rate = L"Domestic rate";
    row.flags = 0x0C;
    row.isMeetingProductNumber = 1;
    row.extraLabel = L"Berlin";
    return row;
}

// Deserialises from an exactly sized heap copy, so that a read past the end is caught by the sanitizer.
bool DeserializeExactly(CountryPhoneData& row, const Bytes& bytes) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() == 0 ? 1 : bytes.size()]);
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    return row.Deserialize(bytes.size(), bytes.empty() ? nullptr : copy.get());
}

void ExpectDefaults(const CountryPhoneData& row) {
    EXPECT_EQ(0u, row.number);
    EXPECT_EQ(L"", row.countryName);
    EXPECT_EQ(L"", row.callingCode);
    EXPECT_EQ(L"", row.thirdText);
    EXPECT_EQ(L"", row.rate);
    EXPECT_EQ(0u, row.flags);
    EXPECT_EQ(0u, row.isMeetingProductNumber);
    EXPECT_EQ(L"", row.extraLabel);
}

class CountryPhoneDataTest : public fltest::CoreRuntime {};

TEST_F(CountryPhoneDataTest, ByteForm) {
    CountryPhoneData row;
    row.number = 7;
    row.countryName = L"A";
    row.callingCode = L"1";
    row.flags = 0x10;
    row.extraLabel = L"\x1F600";  // the low 16 bits of a character beyond 16 bits
    EXPECT_EQ((Bytes{7, 0, 0, 0, 1, 0, 'A', 0, 1, 0, '1', 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 1, 0, 0x00, 0xF6}),
              ToBytes(row.Serialize()));
}

TEST_F(CountryPhoneDataTest, RoundTrip) {
    const CountryPhoneData row = MakeRow();
    CountryPhoneData read;
    read.isMeetingProductNumber = 1;
    ASSERT_TRUE(DeserializeExactly(read, ToBytes(row.Serialize())));
    EXPECT_EQ(row.number, read.number);
    EXPECT_EQ(row.countryName, read.countryName);
    EXPECT_EQ(row.callingCode, read.callingCode);
    EXPECT_EQ(row.thirdText, read.thirdText);
    EXPECT_EQ(row.rate, read.rate);
    EXPECT_EQ(row.flags, read.flags);
    EXPECT_EQ(row.extraLabel, read.extraLabel);
    // The mark is not part of the byte form: the row starts anew.
    EXPECT_EQ(0u, read.isMeetingProductNumber);
}

TEST_F(CountryPhoneDataTest, ExtraLabelIsOptional) {
    CountryPhoneData row = MakeRow();
    const Bytes full = ToBytes(row.Serialize());
    const size_t labelBytes = 2 + 2 * row.extraLabel.size();
    const Bytes upToFlags(full.begin(), full.end() - labelBytes);

    CountryPhoneData read;
    ASSERT_TRUE(DeserializeExactly(read, upToFlags));
    EXPECT_EQ(row.flags, read.flags);
    EXPECT_EQ(L"", read.extraLabel);

    // One byte of a count: no label.
    Bytes oneMore = upToFlags;
    oneMore.push_back(6);
    ASSERT_TRUE(DeserializeExactly(read, oneMore));
    EXPECT_EQ(L"", read.extraLabel);

    // A label cut short keeps the characters that are there; a half character is dropped.
    const Bytes cut(full.begin(), full.end() - 2);
    ASSERT_TRUE(DeserializeExactly(read, cut));
    EXPECT_EQ(L"Berli", read.extraLabel);
    const Bytes cutInside(full.begin(), full.end() - 3);
    ASSERT_TRUE(DeserializeExactly(read, cutInside));
    EXPECT_EQ(L"Berl", read.extraLabel);
}

TEST_F(CountryPhoneDataTest, EveryPrefixBeforeTheFlagsIsRefused) {
    const CountryPhoneData row = MakeRow();
    const Bytes full = ToBytes(row.Serialize());
    const size_t flagsEnd = full.size() - (2 + 2 * row.extraLabel.size());
    for (size_t length = 0; length < flagsEnd; ++length) {
        CountryPhoneData read = MakeRow();
        EXPECT_FALSE(DeserializeExactly(read, Bytes(full.begin(), full.begin() + length))) << length;
        ExpectDefaults(read);
    }
    CountryPhoneData read;
    EXPECT_FALSE(read.Deserialize(10, nullptr));
}

TEST_F(CountryPhoneDataTest, CountBeyondTheBufferIsRefused) {
    // Number, then a country name that claims 0xFFFF characters but has one.
    const Bytes bytes = {1, 0, 0, 0, 0xFF, 0xFF, 'A', 0};
    CountryPhoneData read;
    EXPECT_FALSE(DeserializeExactly(read, bytes));
    ExpectDefaults(read);
}

TEST_F(CountryPhoneDataTest, OverlongTextIsNotSerialised) {
    CountryPhoneData row;
    row.rate.assign(65536, L'x');
    EXPECT_THROW(row.Serialize(), flstd::CException);
    row.rate.assign(65535, L'x');
    CountryPhoneData read;
    ASSERT_TRUE(read.Deserialize(row.Serialize()));
    EXPECT_EQ(row.rate, read.rate);
}

TEST_F(CountryPhoneDataTest, SortOrder) {
    auto make = [](const wchar_t* name, const wchar_t* code) {
        CountryPhoneData row;
        row.countryName = name;
        row.callingCode = code;
        return row;
    };
    std::vector<CountryPhoneData> rows = {
        make(L"Aaa", L"-2"),       make(L"germany", L"49"), make(L"Austria", L"43"),
        make(L"AUSTRALIA", L"61"), make(L"Austral", L"1"),  make(L"Zimbabwe", L"-2"),
    };
    std::sort(rows.begin(), rows.end(), CountryPhoneData::Less);
    std::vector<std::wstring> names;
    for (const CountryPhoneData& row : rows) names.push_back(row.countryName);
    EXPECT_EQ(
        (std::vector<std::wstring>{L"Austral", L"AUSTRALIA", L"Austria", L"germany", L"Aaa", L"Zimbabwe"}),
        names);

    // Only exactly "-2" sorts last.
    EXPECT_TRUE(CountryPhoneData::Less(make(L"Zulu", L"-20"), make(L"Alpha", L"-2")));
    EXPECT_FALSE(CountryPhoneData::Less(make(L"Alpha", L"-2"), make(L"Zulu", L" -2 ")));
    // Equal names in different case are not ordered.
    EXPECT_FALSE(CountryPhoneData::Less(make(L"abc", L"1"), make(L"ABC", L"1")));
    EXPECT_FALSE(CountryPhoneData::Less(make(L"ABC", L"1"), make(L"abc", L"1")));
}

TEST_F(CountryPhoneDataTest, UsableRows) {
    CountryPhoneData plain;
    plain.flags = 0;
    EXPECT_TRUE(CountryPhoneData::IsUsableFor(plain, 0x1F));

    auto marked = [](uint32_t flags) {
        CountryPhoneData row;
        row.isMeetingProductNumber = 1;
        row.flags = flags;
        return row;
    };
    EXPECT_TRUE(CountryPhoneData::IsUsableFor(marked(4), 4));
    EXPECT_TRUE(CountryPhoneData::IsUsableFor(marked(8), 2));
    EXPECT_FALSE(CountryPhoneData::IsUsableFor(marked(4), 2));
    EXPECT_FALSE(CountryPhoneData::IsUsableFor(marked(8), 4));
    EXPECT_FALSE(CountryPhoneData::IsUsableFor(marked(8), 1));  // a mode bit of 0x1F, no match
    EXPECT_FALSE(CountryPhoneData::IsUsableFor(marked(8), 0x10));
    EXPECT_TRUE(CountryPhoneData::IsUsableFor(marked(8), 0x20));  // no bit of 0x1F: the row's bit 8
    EXPECT_TRUE(CountryPhoneData::IsUsableFor(marked(8), 0));
    EXPECT_FALSE(CountryPhoneData::IsUsableFor(marked(4), 0));
}

}  // namespace
