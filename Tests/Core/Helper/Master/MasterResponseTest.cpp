#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Master/MasterResponse.h"

namespace {

using flhelper::MasterResponse;

MasterResponse Answer(const std::wstring& text) {
    MasterResponse response;
    response.SetText(text);
    return response;
}

TEST(MasterResponseTest, StartsEmpty) {
    const MasterResponse response;
    EXPECT_EQ(response.GetResultCode(), 0);
    EXPECT_EQ(response.GetText(), L"");
    EXPECT_TRUE(response.GetData().empty());
    EXPECT_EQ(response.GetField(1), L"");
    EXPECT_EQ(response.GetField(2), L"");
}

TEST(MasterResponseTest, FieldsKeepEmptyOnesAndTurnMarkersIntoUnderscores) {
    const MasterResponse response = Answer(L"OK__x@-@y");
    EXPECT_EQ(response.GetField(1), L"OK");
    EXPECT_EQ(response.GetField(2), L"");
    EXPECT_EQ(response.GetField(3), L"x_y");
    EXPECT_EQ(response.GetField(4), L"");
    EXPECT_EQ(response.GetField(0), L"");
    EXPECT_EQ(response.GetField(-1), L"");
}

TEST(MasterResponseTest, SplitCases) {
    struct Case {
        std::wstring text;
        std::vector<std::wstring> fields;
    };
    const std::vector<Case> cases = {
        {L"single", {L"single"}},
        {L"_", {L"", L""}},
        {L"_a_", {L"", L"a", L""}},
        {L"@-@", {L"_"}},
        {L"a@-@b@-@c_d", {L"a_b_c", L"d"}},
        // Markers are replaced after splitting: a separator inside one never splits.
        {L"@_-@", {L"@", L"-@"}},
    };
    for (const Case& c : cases) {
        const MasterResponse response = Answer(c.text);
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(response.GetField(static_cast<int32_t>(i + 1)), c.fields[i]) << c.text << " " << i;
        EXPECT_EQ(response.GetField(static_cast<int32_t>(c.fields.size() + 1)), L"") << c.text;
    }
}

TEST(MasterResponseTest, NewTextDropsFieldsOfTheOldOne) {
    MasterResponse response = Answer(L"a_b");
    EXPECT_EQ(response.GetField(2), L"b");
    response.SetText(L"c_d_e");
    EXPECT_EQ(response.GetField(2), L"d");
    EXPECT_EQ(response.GetField(3), L"e");
}

TEST(MasterResponseTest, CopiesCarryEveryMember) {
    MasterResponse original = Answer(L"1_2");
    original.SetResultCode(-7);
    original.SetData({4, 5});
    EXPECT_EQ(original.GetField(1), L"1");

    MasterResponse copy(original);
    EXPECT_EQ(copy.GetResultCode(), -7);
    EXPECT_EQ(copy.GetText(), L"1_2");
    EXPECT_EQ(copy.GetField(2), L"2");
    EXPECT_EQ(copy.GetData(), (std::vector<uint8_t>{4, 5}));
    EXPECT_NE(copy.GetData().data(), original.GetData().data());

    MasterResponse assigned;
    assigned = original;
    assigned.SetData({1});
    EXPECT_EQ(assigned.GetField(1), L"1");
    EXPECT_EQ(original.GetDataLength(), 2u);
}

TEST(MasterResponseTest, ConcurrentReadersSeeTheSameFields) {
    const MasterResponse response = Answer(L"a_b_c@-@d");
    std::vector<std::thread> readers;
    std::vector<std::wstring> seen(4);
    for (size_t i = 0; i < seen.size(); ++i)
        readers.emplace_back([&response, &seen, i] { seen[i] = response.GetField(3); });
    for (std::thread& reader : readers) reader.join();
    for (const std::wstring& field : seen) EXPECT_EQ(field, L"c_d");
}

}  // namespace
