#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Std/CException.h"

namespace {

using flhelper::BCommand;
using fltest::Bytes;
using fltest::ToByteArray;
using fltest::ToBytes;

Bytes ParamBytes(const BCommand& command, uint8_t id) { return ToBytes(command.GetParam(id)); }

// --- Construction ---

TEST(BCommand, DefaultAndTypedConstruction) {
    const BCommand empty;
    EXPECT_EQ(empty.GetCommandType(), 0);
    EXPECT_EQ(empty.GetParamCount(), 0u);
    EXPECT_EQ(empty.GetCommandClass(), 0);
    EXPECT_EQ(empty.GetTarget(), 0u);
    EXPECT_EQ(empty.GetStreamSelector(), 0u);
    EXPECT_FALSE(empty.GetOptionalRoutingValue().has_value());
    EXPECT_EQ(empty.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(empty.ToString(), L"CC=0 CT=0");

    const BCommand classless(7, 0);
    EXPECT_FALSE(classless.HasParam(BCommand::ParamCommandClass));
    EXPECT_EQ(classless.GetParamCount(), 0u);

    const BCommand withClass(7, 3);
    EXPECT_EQ(ParamBytes(withClass, 254), (Bytes{3}));
    EXPECT_FALSE(withClass.HasParam(BCommand::ParamAnsweredCommandID));
    EXPECT_EQ(withClass.ToString(), L"CC=3 CT=7");
}

TEST(BCommand, AnswerCarriesTheRequestsCommandId) {
    auto request = std::make_shared<BCommand>(1, 3);
    request->AddParamUInt32(BCommand::ParamCommandID, 0x1234);

    const BCommand answer(2, 3, request);
    EXPECT_EQ(answer.GetCommandClass(), 3);
    EXPECT_EQ(answer.GetParamUInt32(BCommand::ParamAnsweredCommandID),
              (std::pair<uint64_t, uint32_t>{4, 0x1234}));

    const BCommand byReference(2, 0, *request);
    EXPECT_FALSE(byReference.HasParam(BCommand::ParamCommandClass));
    EXPECT_EQ(byReference.GetParamUInt32(BCommand::ParamAnsweredCommandID).second, 0x1234u);

    const BCommand toRequestWithoutId(2, 3, BCommand(1, 3));
    EXPECT_EQ(toRequestWithoutId.GetParamUInt32(BCommand::ParamAnsweredCommandID),
              (std::pair<uint64_t, uint32_t>{4, 0}));
}

TEST(BCommand, SessionCommandConstructors) {
    const BCommand onSelector(5, BCommand::StreamSelector{3});
    EXPECT_EQ(onSelector.GetCommandClass(), 4);
    EXPECT_EQ(onSelector.GetStreamSelector(), 3u);
    EXPECT_EQ(onSelector.GetParamCount(), 1u);

    const BCommand toTarget(5, BCommand::Target{0x0000000200000003ULL});
    EXPECT_EQ(toTarget.GetCommandClass(), 4);
    EXPECT_EQ(toTarget.GetStreamSelector(), BCommand::StreamSelectorPrivate);
    EXPECT_EQ(toTarget.GetTarget(), 0x0000000200000003ULL);
    EXPECT_EQ(toTarget.GetParamCount(), 1u);

    const BCommand onStream(5, BCommand::StreamId{9});
    EXPECT_EQ(onStream.GetParamStreamID(), 9u);
    EXPECT_EQ(onStream.GetStreamSelector(), 0u);

    const BCommand participant = BCommand::MakeParticipantCommand(26);
    EXPECT_EQ(participant.GetCommandType(), 26);
    EXPECT_EQ(participant.GetCommandClass(), 6);
    EXPECT_EQ(participant.GetParamCount(), 1u);
}

// --- Copies and moves ---

TEST(BCommand, CopyOwnsBorrowedBytesAndSharesOwnedOnes) {
    uint8_t borrowed[3] = {1, 2, 3};
    BCommand original(4, 2);
    original.AddParamNoCopy(10, borrowed, sizeof borrowed);
    original.AddParamUInt32(11, 5);
    original.SetTarget(99);
    original.SetStreamSelector(1);
    original.SetRoutingWord(0xABCD);
    original.SetRoutingValue(12);
    original.SetOptionalRoutingValue(13);
    original.SetEmbeddedCommand(BCommand(8));

    const BCommand copy(original);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(copy.GetTarget(), 99u);
    EXPECT_EQ(copy.GetStreamSelector(), 1u);
    EXPECT_EQ(copy.GetRoutingWord(), 0xABCD);
    EXPECT_EQ(copy.GetRoutingValue(), 12u);
    EXPECT_EQ(copy.GetOptionalRoutingValue(), std::optional<uint32_t>(13));
    EXPECT_EQ(copy.GetParam(11).GetData(), original.GetParam(11).GetData());  // shared, not duplicated

    borrowed[0] = 0x7F;
    EXPECT_EQ(ParamBytes(original, 10), (Bytes{0x7F, 2, 3}));
    EXPECT_EQ(ParamBytes(copy, 10), (Bytes{1, 2, 3}));
}

TEST(BCommand, CopyAssignmentKeepsTheTargetsEmbeddedCommand) {
    BCommand source(4);
    source.AddParamUInt8(1, 1);
    source.SetEmbeddedCommand(BCommand(10));

    BCommand target(5);
    target.AddParamUInt8(2, 2);
    target.SetEmbeddedCommand(BCommand(20));

    target = source;
    EXPECT_EQ(target, source);
    ASSERT_NE(target.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(target.GetEmbeddedCommand()->GetCommandType(), 20);

    const BCommand& self = target;
    target = self;
    EXPECT_EQ(target, source);
}

TEST(BCommand, MoveLeavesTheSourceEmpty) {
    BCommand source(4, 3);
    source.AddParamString(1, L"x");
    source.SetTarget(5);
    source.SetEmbeddedCommand(BCommand(30));
    const BCommand expected(source);

    BCommand moved(std::move(source));
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(moved.GetTarget(), 5u);
    EXPECT_EQ(moved.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(source.GetCommandType(),
              0);  // NOLINT(bugprone-use-after-move): the moved-from state is specified
    EXPECT_EQ(source.GetParamCount(), 0u);

    BCommand assigned(9);
    assigned.SetEmbeddedCommand(BCommand(40));
    assigned = std::move(moved);
    EXPECT_EQ(assigned, expected);
    EXPECT_EQ(assigned.GetEmbeddedCommand()->GetCommandType(), 40);
    EXPECT_EQ(moved.GetCommandType(), 0);  // NOLINT(bugprone-use-after-move)
}

TEST(BCommand, EqualityComparesTypeAndParameterBytesOnly) {
    BCommand a(1);
    a.AddParamUInt32(3, 7);
    BCommand b(1);
    b.AddParamUInt32(3, 7);
    b.SetTarget(4);
    b.SetRoutingWord(2);
    EXPECT_EQ(a, b);

    b.AddParamUInt32(3, 8);
    EXPECT_NE(a, b);
    b.AddParamUInt32(3, 7);
    b.AddEmptyParam(4);
    EXPECT_NE(a, b);
    EXPECT_NE(a, BCommand(2));
    BCommand c(1);
    c.AddParamUInt32(5, 7);
    EXPECT_NE(a, c);
}

// --- Raw access ---

TEST(BCommand, AddParamIgnoresNullAndEmptyAndRefusesHugeValues) {
    const uint8_t byte = 0x11;
    BCommand command(1);
    command.AddParam(5, nullptr, 4);
    command.AddParam(5, &byte, 0);
    command.AddParamNoCopy(5, nullptr, 4);
    command.AddParamNoCopy(5, &byte, 0);
    EXPECT_FALSE(command.HasParam(5));

    command.AddEmptyParam(5);
    EXPECT_TRUE(command.HasParam(5));
    EXPECT_EQ(command.GetParamLength(5), 0u);
    EXPECT_TRUE(command.GetParam(5).IsEmpty());

    command.AddParamUInt8(6, 1);
    const Bytes before = ToBytes(command.Serialize());
    // The length is checked before any byte is read.
    for (uint64_t length : {uint64_t{1} << 31, uint64_t{1} << 40}) {
        try {
            command.AddParam(6, &byte, length);
            FAIL() << "no exception";
        } catch (const flstd::CException& e) {
            EXPECT_STREQ(e.what(), "parameter too long");
        }
        EXPECT_THROW(command.AddParamNoCopy(6, &byte, length), flstd::CException);
    }
    EXPECT_EQ(ToBytes(command.Serialize()), before);
}

TEST(BCommand, AddReplacesAndRemoveTellsWhetherSomethingWent) {
    BCommand command(1);
    command.AddParamUInt32(3, 1);
    command.AddParamString(3, L"now a text");
    EXPECT_EQ(command.GetParamCount(), 1u);
    EXPECT_EQ(command.GetParamString(3).second, L"now a text");
    EXPECT_TRUE(command.RemoveParam(3));
    EXPECT_FALSE(command.RemoveParam(3));
    EXPECT_FALSE(command.HasParam(3));
}

TEST(BCommand, ByteArraysAreSharedOrCopiedAsAsked) {
    const flstd::ByteArrayWrapper bytes = ToByteArray({1, 2, 3});
    BCommand command(1);
    command.AddParamByteArray(1, bytes);
    command.SetParam(2, bytes);
    command.AddParamBufferCopy(3, bytes);
    command.AddParamBufferCopy(4, bytes.ToByteArrayTuple());
    command.AddParamByteArray(5, flstd::ByteArrayWrapper());
    command.AddParamBufferCopy(6, flstd::ByteArrayTuple{});

    EXPECT_EQ(command.GetParam(1).GetData(), bytes.GetData());
    EXPECT_EQ(command.GetParam(2).GetData(), bytes.GetData());
    EXPECT_NE(command.GetParam(3).GetData(), bytes.GetData());
    EXPECT_NE(command.GetParam(4).GetData(), bytes.GetData());
    for (uint8_t id = 1; id <= 4; ++id) EXPECT_EQ(ParamBytes(command, id), (Bytes{1, 2, 3})) << int(id);
    EXPECT_TRUE(command.HasParam(5));
    EXPECT_EQ(command.GetParamLength(5), 0u);
    EXPECT_TRUE(command.HasParam(6));

    const std::vector<uint8_t> buffer = command.GetParamAsBuffer(1);
    EXPECT_EQ(buffer, (Bytes{1, 2, 3}));
    EXPECT_TRUE(command.GetParamAsBuffer(99).empty());
    EXPECT_TRUE(command.GetParam(99).IsEmpty());
}

TEST(BCommand, GetParamOfABorrowedValueIsACopy) {
    uint8_t borrowed[2] = {5, 6};
    BCommand command(1);
    command.AddParamNoCopy(1, borrowed, 2);
    const flstd::ByteArrayWrapper value = command.GetParam(1);
    borrowed[0] = 0;
    EXPECT_EQ(ToBytes(value), (Bytes{5, 6}));
}

// --- Typed values ---

TEST(BCommand, TypedValuesRoundTripInLittleEndian) {
    boost::uuids::uuid uuid{};
    for (int i = 0; i < 16; ++i) uuid.data[i] = static_cast<uint8_t>(0xA0 + i);

    BCommand command(1);
    command.AddParamUInt8(1, 0xFE);
    command.AddParamBool(2, true);
    command.AddParamUInt16(3, 0x1234);
    command.AddParamInt32(4, -2);
    command.AddParamUInt32(5, 0x01020304);
    command.AddParamInt64(6, -3);
    command.AddParamUInt64(7, 0x0102030405060708ULL);
    command.AddParamDouble(8, 1.5);
    command.AddParamUuid(9, uuid);

    EXPECT_EQ(ParamBytes(command, 2), (Bytes{1}));
    EXPECT_EQ(ParamBytes(command, 3), (Bytes{0x34, 0x12}));
    EXPECT_EQ(ParamBytes(command, 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ParamBytes(command, 5), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(ParamBytes(command, 7), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(ParamBytes(command, 8), (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    EXPECT_EQ(ParamBytes(command, 9), Bytes(uuid.begin(), uuid.end()));

    BCommand parsed;
    parsed.DeserializeByteArray(command.Serialize());
    EXPECT_EQ(parsed.GetParamUInt8(1), (std::pair<uint64_t, uint8_t>{1, 0xFE}));
    EXPECT_EQ(parsed.GetParamBool(2), (std::pair<uint64_t, bool>{1, true}));
    EXPECT_EQ(parsed.GetParamUInt16(3), (std::pair<uint64_t, uint16_t>{2, 0x1234}));
    EXPECT_EQ(parsed.GetParamInt32(4), (std::pair<uint64_t, int32_t>{4, -2}));
    EXPECT_EQ(parsed.GetParamUInt32(4), (std::pair<uint64_t, uint32_t>{4, 0xFFFFFFFE}));
    EXPECT_EQ(parsed.GetParamUInt32(5), (std::pair<uint64_t, uint32_t>{4, 0x01020304}));
    EXPECT_EQ(parsed.GetParamUInt32Optional(5), std::optional<uint32_t>(0x01020304));
    EXPECT_EQ(parsed.GetParamInt64(6), (std::pair<uint64_t, int64_t>{8, -3}));
    EXPECT_EQ(parsed.GetParamUInt64(7), (std::pair<uint64_t, uint64_t>{8, 0x0102030405060708ULL}));
    EXPECT_EQ(parsed.GetParamDouble(8), (std::pair<uint64_t, double>{8, 1.5}));
    EXPECT_EQ(parsed.GetParamUuid(9), (std::pair<uint64_t, boost::uuids::uuid>{16, uuid}));
}

TEST(BCommand, FixedSizeGettersNeedTheExactSize) {
    BCommand command(1);
    command.AddParam(1, Bytes{1, 2}.data(), 2);
    command.AddParam(2, Bytes(17, 0x33).data(), 17);
    command.AddParam(3, Bytes{2, 0}.data(), 2);
    command.AddEmptyParam(4);

    EXPECT_EQ(command.GetParamUInt32(1), (std::pair<uint64_t, uint32_t>{0, 0}));
    EXPECT_EQ(command.GetParamInt32(1), (std::pair<uint64_t, int32_t>{0, 0}));
    EXPECT_FALSE(command.GetParamUInt32Optional(1).has_value());
    EXPECT_EQ(command.GetParamUInt8(1), (std::pair<uint64_t, uint8_t>{0, 0}));
    EXPECT_EQ(command.GetParamUInt64(1), (std::pair<uint64_t, uint64_t>{0, 0}));
    EXPECT_EQ(command.GetParamDouble(1), (std::pair<uint64_t, double>{0, 0.0}));
    EXPECT_EQ(command.GetParamUInt16(1), (std::pair<uint64_t, uint16_t>{2, 0x0201}));
    EXPECT_EQ(command.GetParamUuid(2), (std::pair<uint64_t, boost::uuids::uuid>{0, boost::uuids::uuid{}}));
    EXPECT_EQ(command.GetParamBool(3), (std::pair<uint64_t, bool>{0, false}));
    EXPECT_EQ(command.GetParamBool(4), (std::pair<uint64_t, bool>{0, false}));
    EXPECT_EQ(command.GetParamUInt8(99), (std::pair<uint64_t, uint8_t>{0, 0}));

    command.AddParamUInt8(5, 7);
    EXPECT_EQ(command.GetParamBool(5), (std::pair<uint64_t, bool>{1, true}));  // any non-zero byte is true
}

TEST(BCommand, CommandClassIsOneByteOfParameter254) {
    BCommand command(3);
    command.SetCommandClass(17);
    EXPECT_EQ(command.GetCommandClass(), 17);
    EXPECT_EQ(ParamBytes(command, 254), (Bytes{17}));
    command.AddParamUInt32(254, 17);
    EXPECT_EQ(command.GetCommandClass(), 0);
}

TEST(BCommand, ReservedIdAccessors) {
    BCommand command(1);
    EXPECT_EQ(command.GetParamStreamID(), 0u);
    EXPECT_EQ(command.GetParamParticipantID(), 0u);
    EXPECT_EQ(command.GetParamEncryptionMode(), 0u);
    EXPECT_FALSE(command.HasParamEncryptionMode());

    command.AddParamStreamID(0x11);
    command.AddParamParticipantID(0x0000000500000006ULL);
    command.AddParamEncryptionMode(0);
    EXPECT_EQ(command.GetParamLength(246), 4u);
    EXPECT_EQ(command.GetParamStreamID(), 0x11u);
    EXPECT_EQ(command.GetParamLength(248), 8u);
    EXPECT_EQ(command.GetParamParticipantID(), 0x0000000500000006ULL);
    EXPECT_TRUE(command.HasParam(249));
    EXPECT_FALSE(command.HasParamEncryptionMode());
    command.AddParamEncryptionMode(2);
    EXPECT_TRUE(command.HasParamEncryptionMode());
    EXPECT_EQ(command.GetParamEncryptionMode(), 2u);

    command.AddParamUInt32(248, 7);  // not 8 bytes: the default id
    EXPECT_EQ(command.GetParamParticipantID(), 0u);
}

TEST(BCommand, NarrowStrings) {
    BCommand command(1);
    command.AddParamNarrowString(1, "");
    EXPECT_FALSE(command.HasParam(1));
    command.AddParamNarrowStringAllowEmpty(1, "");
    EXPECT_TRUE(command.HasParam(1));
    EXPECT_EQ(command.GetParamNarrowString(1), (std::pair<uint64_t, std::string>{0, ""}));
    command.AddParamNarrowString(2, std::string("a\0b", 3));
    EXPECT_EQ(ParamBytes(command, 2), (Bytes{'a', 0, 'b'}));
    EXPECT_EQ(command.GetParamNarrowString(2), (std::pair<uint64_t, std::string>{3, std::string("a\0b", 3)}));
    command.AddParamNarrowStringAllowEmpty(3, "xy");
    EXPECT_EQ(command.GetParamNarrowString(3).second, "xy");
}

// --- Wide strings (some getters log) ---

class BCommandLogged : public fltest::CommandLogTest {};

TEST_F(BCommandLogged, EmptyWideStringIsTheTerminatorOnly) {
    BCommand command(1);
    command.AddParamString(1, L"");
    EXPECT_EQ(ParamBytes(command, 1), (Bytes{0, 0}));
    EXPECT_EQ(command.GetParamString(1, true), (std::pair<uint64_t, std::wstring>{2, L""}));
    EXPECT_EQ(command.GetParamString(1), (std::pair<uint64_t, std::wstring>{0, L""}));
    EXPECT_EQ(command.GetParamString(1, false), (std::pair<uint64_t, std::wstring>{0, L""}));
    EXPECT_EQ(Log().Text(), "");
}

TEST_F(BCommandLogged, WideStringWithSurrogatesRoundTrips) {
    const std::wstring text = L"A\u00C4\u20AC\U0001F600";
    BCommand command(1);
    command.AddParamString(7, text);
    EXPECT_EQ(ParamBytes(command, 7), (Bytes{0x41, 0, 0xC4, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}));

    BCommand parsed;
    parsed.DeserializeByteArray(command.Serialize());
    EXPECT_EQ(parsed.GetParamString(7), (std::pair<uint64_t, std::wstring>{4, text}));
    EXPECT_EQ(parsed.GetParamString(7, true), (std::pair<uint64_t, std::wstring>{12, text}));
}

TEST_F(BCommandLogged, ShortAndUnterminatedStrings) {
    BCommand command(2, 3);
    command.AddParam(1, Bytes{0x41}.data(), 1);
    EXPECT_EQ(command.GetParamString(1), (std::pair<uint64_t, std::wstring>{0, L""}));
    EXPECT_EQ(command.GetParamString(99), (std::pair<uint64_t, std::wstring>{0, L""}));
    EXPECT_EQ(Log().Text(), "");

    command.AddParamNarrowString(5, "ab");
    EXPECT_EQ(command.GetParamString(5, true), (std::pair<uint64_t, std::wstring>{0, L""}));
    const std::string log = Log().Text();
    EXPECT_EQ(Log().Count(
                  "!!! BCommand::GetParamString(): string not null-terminated, BCmd: CC=3 CT=2, Param: 5\n"),
              1u)
        << log;
}

TEST_F(BCommandLogged, UnpairedSurrogatesOnTheWireAreDropped) {
    BCommand command(1);
    // 'a', lone high surrogate, 'b', lone low surrogate, terminator
    command.AddParam(1, Bytes{0x61, 0, 0x00, 0xD8, 0x62, 0, 0x00, 0xDC, 0, 0}.data(), 10);
    EXPECT_EQ(command.GetParamString(1).second, L"ab");
}

// --- Vectors ---

TEST_F(BCommandLogged, VectorsRoundTrip) {
    const std::vector<std::wstring> strings = {L"one", L"", L"\u20AC\U0001F600"};
    const std::vector<int32_t> ints = {-1, 0, 7};
    const std::vector<uint32_t> uints = {0xFFFFFFFF, 1};
    const std::vector<flstd::ByteArrayWrapper> arrays = {ToByteArray({1, 2}), flstd::ByteArrayWrapper(),
                                                         ToByteArray({3})};
    const std::vector<int64_t> longs = {-5, 0x0102030405060708LL};

    BCommand command(1);
    command.AddParamVectorOfString(1, strings);
    command.AddParamVectorOfInt(2, ints);
    command.AddParamVectorOfUInt(3, uints);
    command.AddParamVectorOfByteArray(4, arrays);
    command.AddParamVectorOfInt64(5, longs);

    EXPECT_EQ(ParamBytes(command, 1), (Bytes{6, 0, 0, 0, 'o', 0, 'n',  0,    'e',  0,    0,    0,
                                             0, 0, 6, 0, 0,   0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(ParamBytes(command, 3), (Bytes{4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(ParamBytes(command, 5),
              (Bytes{0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1}));

    BCommand parsed;
    parsed.DeserializeByteArray(command.Serialize());
    EXPECT_EQ(parsed.GetParamVectorOfString(1),
              (std::pair<uint64_t, std::vector<std::wstring>>{24, strings}));
    EXPECT_EQ(parsed.GetParamVectorOfInt(2).second, ints);
    EXPECT_EQ(parsed.GetParamVectorOfUInt(3), (std::pair<uint64_t, std::vector<uint32_t>>{16, uints}));
    const auto [arraysLength, readArrays] = parsed.GetParamVectorOfByteArray(4);
    EXPECT_EQ(arraysLength, 15u);
    ASSERT_EQ(readArrays.size(), 3u);
    EXPECT_EQ(ToBytes(readArrays[0]), (Bytes{1, 2}));
    EXPECT_TRUE(readArrays[1].IsEmpty());
    EXPECT_EQ(ToBytes(readArrays[2]), (Bytes{3}));
    EXPECT_EQ(parsed.GetParamVectorOfInt64(5), (std::pair<uint64_t, std::vector<int64_t>>{16, longs}));
    EXPECT_EQ(Log().Text(), "");
}

TEST_F(BCommandLogged, EmptyVectorsAddNothing) {
    BCommand command(1);
    command.AddParamVectorOfString(1, {});
    command.AddParamVectorOfInt(2, {});
    command.AddParamVectorOfUInt(3, {});
    command.AddParamVectorOfByteArray(4, {});
    command.AddParamVectorOfInt64(5, {});
    EXPECT_EQ(command.GetParamCount(), 0u);
    EXPECT_EQ(command.GetParamVectorOfString(1), (std::pair<uint64_t, std::vector<std::wstring>>{0, {}}));
    EXPECT_EQ(command.GetParamVectorOfInt64(5), (std::pair<uint64_t, std::vector<int64_t>>{0, {}}));
    EXPECT_EQ(Log().Text(), "");
}

TEST_F(BCommandLogged, Int64VectorIgnoresAPartialLastValue) {
    Bytes bytes(20, 0);
    bytes[0] = 1;
    bytes[8] = 2;
    bytes[16] = 0xFF;
    BCommand command(1);
    command.AddParam(1, bytes.data(), bytes.size());
    EXPECT_EQ(command.GetParamVectorOfInt64(1), (std::pair<uint64_t, std::vector<int64_t>>{16, {1, 2}}));
}

TEST_F(BCommandLogged, MalformedListsGiveEmptyVectorsAndACriticalLine) {
    BCommand command(2, 3);
    command.AddParam(1, Bytes{5, 0, 0, 0, 0x41}.data(), 5);
    command.AddParam(2, Bytes{3, 0, 0, 0, 1, 2, 3}.data(), 7);            // an int element of 3 bytes
    command.AddParam(3, Bytes{4, 0, 0, 0, 1, 0, 0, 0, 9, 9}.data(), 10);  // 2 bytes left: no length

    EXPECT_EQ(command.GetParamVectorOfByteArray(1),
              (std::pair<uint64_t, std::vector<flstd::ByteArrayWrapper>>{0, {}}));
    EXPECT_EQ(command.GetParamVectorOfString(1), (std::pair<uint64_t, std::vector<std::wstring>>{0, {}}));
    EXPECT_EQ(command.GetParamVectorOfInt(2), (std::pair<uint64_t, std::vector<int32_t>>{0, {}}));
    EXPECT_EQ(command.GetParamVectorOfUInt(3), (std::pair<uint64_t, std::vector<uint32_t>>{0, {}}));

    const std::string log = Log().Text();
    EXPECT_EQ(
        Log().Count(
            "!!! BCommand::GetParamVectorOfByteArray(): Caught exception for paramid 1, bcmd CC=3 CT=2: "
            "ByteArrayHelper::ByteArrayTupleToVector(): length (5) is larger than bytes left in buffer "
            "(1)\n"),
        1u)
        << log;
    EXPECT_EQ(Log().Count(
                  "!!! BCommand::GetParamVectorOfString(): Caught exception for paramid 1, bcmd CC=3 CT=2: "),
              1u);
    EXPECT_EQ(
        Log().Count("!!! BCommand::GetParamVectorOfInt(): Caught exception for paramid 2, bcmd CC=3 CT=2: "
                    "DeserializeInteger(): buffer size does not fit\n"),
        1u)
        << log;
    EXPECT_EQ(
        Log().Count("!!! BCommand::GetParamVectorOfUInt(): Caught exception for paramid 3, bcmd CC=3 CT=2: "
                    "ByteArrayHelper::ByteArrayTupleToVector(): length could not be read, bytesLeft=2\n"),
        1u)
        << log;
}

// Each element costs far more as an object than its 4 bytes on the wire, so a list is refused beyond
// 1,048,576 elements, like any other malformed list.
TEST_F(BCommandLogged, ListsOfMoreThanAMillionElementsAreRefused) {
    const std::string refused =
        "!!! BCommand::GetParamVectorOfByteArray(): Caught exception for paramid 5, bcmd CC=0 CT=7: "
        "ByteArrayHelper::ByteArrayTupleToVector(): more than 1048576 elements\n";
    for (const uint64_t count : {1048576u, 1048577u, 8388608u}) {
        SCOPED_TRACE(count);
        const size_t refusedBefore = Log().Count(refused);
        // Empty elements: a zero length each.
        const Bytes bytes(static_cast<size_t>(count) * 4, 0);
        BCommand command(7);
        command.AddParam(5, bytes.data(), bytes.size());
        const auto [length, elements] = command.GetParamVectorOfByteArray(5);
        if (count == flhelper::ByteArrayHelper::MaxListElements) {
            EXPECT_EQ(length, bytes.size());
            EXPECT_EQ(elements.size(), count);
            EXPECT_EQ(Log().Text(), "");
        } else {
            EXPECT_EQ(length, 0u);
            EXPECT_TRUE(elements.empty());
            EXPECT_EQ(Log().Count(refused), refusedBefore + 1) << Log().Text();
        }
    }
}

// --- Header helpers and embedded command ---

TEST(BCommand, RemoveHeaderParamsKeepsTheClassAndTheMessageIds) {
    BCommand command(1);
    command.AddParamUInt8(1, 1);
    for (int id = 237; id <= 255; ++id) command.AddParamUInt8(static_cast<uint8_t>(id), 1);
    command.RemoveHeaderParams();
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 237, 254}));
}

TEST(BCommand, EmbeddedCommandIsAnInMemoryCopy) {
    BCommand inner(8);
    inner.AddParamUInt8(1, 1);
    BCommand outer(1);
    outer.SetEmbeddedCommand(inner);
    inner.AddParamUInt8(2, 2);
    ASSERT_NE(outer.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(outer.GetEmbeddedCommand()->GetParamCount(), 1u);
    EXPECT_EQ(ToBytes(outer.Serialize()), (Bytes{1, 0}));

    auto shared = std::make_shared<BCommand>(9);
    outer.SetEmbeddedCommand(shared);
    EXPECT_EQ(outer.GetEmbeddedCommand(), shared);
    outer.SetEmbeddedCommand(std::shared_ptr<BCommand>());
    EXPECT_EQ(outer.GetEmbeddedCommand(), nullptr);
}

}  // namespace
