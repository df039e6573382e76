#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/CException.h"

namespace {

using flhelper::BCommand;
using fltest::Bytes;
using fltest::ToBytes;

const Bytes kStreamCommandWire = {0x04, 0x02, 0xF6, 0x04, 0x00, 0x00, 0x00, 0x07, 0x00,
                                  0x00, 0x00, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x04};

BCommand StreamCommand() { return BCommand(4, BCommand::StreamId{7}); }

// Collects what SerializeToStream pushes, the way a stream-data buffer receives it.
struct PushSink {
    Bytes bytes;
    int pushes = 0;
    void Push(const uint8_t* data, uint64_t length, bool flush) {
        EXPECT_FALSE(flush);
        bytes.insert(bytes.end(), data, data + length);
        ++pushes;
    }
};

std::string ThrownText(const std::function<void()>& action) {
    try {
        action();
    } catch (const flstd::CException& e) {
        return e.what();
    }
    return "<nothing thrown>";
}

TEST(BCommandWire, CommandWithoutParametersIsTypeAndZeroCount) {
    const BCommand command(9);
    EXPECT_EQ(ToBytes(command.Serialize()), (Bytes{0x09, 0x00}));
    EXPECT_EQ(command.GetSerializedSize(), 2u);
}

TEST(BCommandWire, StreamCommandHasItsExactBytesAndParsesBack) {
    const BCommand command = StreamCommand();
    EXPECT_EQ(ToBytes(command.Serialize()), kStreamCommandWire);
    EXPECT_EQ(command.GetWireSize(), kStreamCommandWire.size());
    EXPECT_EQ(command.GetSerializedSize(), kStreamCommandWire.size());
    EXPECT_EQ(command.ToString(), L"CC=4 CT=4");

    BCommand parsed;
    parsed.Deserialize(kStreamCommandWire.data(), kStreamCommandWire.size());
    EXPECT_EQ(parsed, command);
    EXPECT_EQ(parsed.GetParamStreamID(), 7u);
    EXPECT_EQ(parsed.GetCommandClass(), 4);

    BCommand tried;
    EXPECT_EQ(tried.TryDeserialize(kStreamCommandWire.data(), kStreamCommandWire.size()),
              kStreamCommandWire.size());
    EXPECT_EQ(tried, command);
}

TEST(BCommandWire, SerializeRangeOfEveryWindowEqualsTheSlice) {
    const BCommand command = StreamCommand();
    const size_t size = kStreamCommandWire.size();
    for (size_t offset = 0; offset <= size; ++offset) {
        for (size_t count = 0; offset + count <= size; ++count) {
            Bytes window(count + 1, 0xEE);  // one guard byte after the window
            command.SerializeRange(window.data(), offset, count);
            EXPECT_EQ(Bytes(window.begin(), window.begin() + count),
                      Bytes(kStreamCommandWire.begin() + offset, kStreamCommandWire.begin() + offset + count))
                << "offset " << offset << " count " << count;
            EXPECT_EQ(window.back(), 0xEE)
                << "wrote past the window at offset " << offset << " count " << count;
        }
    }
}

TEST(BCommandWire, SerializeRangeRefusesWindowsPastTheEnd) {
    const BCommand command = StreamCommand();
    Bytes window(32, 0xEE);
    EXPECT_THROW(command.SerializeRange(window.data(), 10, 8), flstd::CException);
    EXPECT_THROW(command.SerializeRange(window.data(), 18, 0), flstd::CException);
    EXPECT_THROW(command.SerializeRange(window.data(), 1, UINT64_MAX), flstd::CException);
    EXPECT_EQ(window, Bytes(32, 0xEE));
}

TEST(BCommandWire, SerializeToStreamWritesTheSameBytesPiecewise) {
    BCommand command = StreamCommand();
    command.AddEmptyParam(3);
    PushSink sink;
    command.SerializeToStream(sink);
    EXPECT_EQ(sink.bytes, ToBytes(command.Serialize()));
    // type and count, then per parameter its head, and its bytes when it has any
    EXPECT_EQ(sink.pushes, 1 + 3 + 2);

    Bytes viaCallback;
    command.SerializeToStream([&viaCallback](const uint8_t* data, uint64_t length) {
        viaCallback.insert(viaCallback.end(), data, data + length);
    });
    EXPECT_EQ(viaCallback, sink.bytes);
}

TEST(BCommandWire, BorrowedAndSharedBytesSerialiseLikeCopies) {
    const Bytes payload = {1, 2, 3, 4, 5};
    BCommand borrowed(1);
    borrowed.AddParamNoCopy(2, payload.data(), payload.size());
    BCommand copied(1);
    copied.AddParam(2, payload.data(), payload.size());
    EXPECT_EQ(ToBytes(borrowed.Serialize()), ToBytes(copied.Serialize()));
    EXPECT_EQ(ToBytes(borrowed.Serialize()), (Bytes{1, 1, 2, 5, 0, 0, 0, 1, 2, 3, 4, 5}));
}

struct MalformedCase {
    Bytes wire;
    std::string error;
};

TEST(BCommandWire, MalformedInputThrowsFixedTextsAndTryDeserializeReturnsZero) {
    const std::vector<MalformedCase> cases = {
        {{}, "not enough data commandtype"},
        {{0x03}, "not enough data paramcount"},
        {{0x03, 0x01}, "not enough data paramtype"},
        {{0x03, 0x01, 0x05, 0x00, 0x00}, "not enough data paramLen"},
        {{0x03, 0x01, 0x05, 0x02, 0x00, 0x00, 0x00, 0x41}, "not enough data paramptr"},
        {{0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00},
         "more than one parameter of the same type"},
    };
    for (const MalformedCase& c : cases) {
        BCommand command;
        EXPECT_EQ(ThrownText([&] { command.Deserialize(c.wire.data(), c.wire.size()); }), c.error);
        BCommand tried;
        EXPECT_EQ(tried.TryDeserialize(c.wire.data(), c.wire.size()), 0u) << c.error;
        // An empty array is the one input that counts as fully consumed (it leaves an empty command).
        EXPECT_EQ(tried.TryDeserializeByteArray(fltest::ToByteArray(c.wire)), c.wire.empty()) << c.error;
    }
}

TEST(BCommandWire, FailedParseKeepsWhatWasReadAndReplacesOldContent) {
    BCommand command(77);
    command.AddParamUInt32(9, 1);
    const Bytes wire = {0x05, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0xAA, 0x02, 0x09};
    EXPECT_EQ(ThrownText([&] { command.Deserialize(wire.data(), wire.size()); }), "not enough data paramLen");
    EXPECT_EQ(command.GetCommandType(), 5);
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1}));
    EXPECT_EQ(command.GetParamUInt8(1).second, 0xAA);
}

TEST(BCommandWire, ParametersOutOfOrderOnTheWireAreKeptInIdOrder) {
    const Bytes wire = {0x01, 0x02, 0x09, 0x01, 0x00, 0x00, 0x00, 0x99, 0x03, 0x00, 0x00, 0x00, 0x00};
    BCommand command;
    command.Deserialize(wire.data(), wire.size());
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{3, 9}));
    EXPECT_TRUE(command.HasParam(3));
    EXPECT_EQ(command.GetParamLength(3), 0u);
    EXPECT_EQ(ToBytes(command.Serialize()),
              (Bytes{0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x09, 0x01, 0x00, 0x00, 0x00, 0x99}));
}

TEST(BCommandWire, TryDeserializeCountsOnlyTheCommand) {
    Bytes wire = kStreamCommandWire;
    wire.push_back(0x00);
    BCommand command;
    EXPECT_EQ(command.TryDeserialize(wire.data(), wire.size()), kStreamCommandWire.size());
    EXPECT_FALSE(command.TryDeserializeByteArray(fltest::ToByteArray(wire)));
    EXPECT_TRUE(command.TryDeserializeByteArray(fltest::ToByteArray(kStreamCommandWire)));
    EXPECT_EQ(command, StreamCommand());

    const Bytes typeOnly = {0x08};
    EXPECT_EQ(command.TryDeserialize(typeOnly.data(), typeOnly.size()), 0u);
    EXPECT_EQ(command.GetCommandType(), 8);
    EXPECT_EQ(command.GetParamCount(), 0u);
}

TEST(BCommandWire, TwoHundredFiftyFiveParametersRoundTripAndTheNextIsRefused) {
    BCommand command(1);
    for (int id = 0; id < 255; ++id)
        command.AddParamUInt8(static_cast<uint8_t>(id), static_cast<uint8_t>(id));
    const Bytes wire = ToBytes(command.Serialize());
    ASSERT_EQ(wire.size(), 2u + 255 * 6);
    EXPECT_EQ(wire[1], 0xFF);
    BCommand parsed;
    parsed.Deserialize(wire.data(), wire.size());
    EXPECT_EQ(parsed, command);

    command.AddParamUInt8(255, 1);
    EXPECT_EQ(ThrownText([&] { command.Serialize(); }), "too many parameters");
    bool wrote = false;
    EXPECT_EQ(
        ThrownText([&] { command.SerializeToStream([&wrote](const uint8_t*, uint64_t) { wrote = true; }); }),
        "too many parameters");
    EXPECT_FALSE(wrote);
    Bytes window(4, 0xEE);
    EXPECT_EQ(ThrownText([&] { command.SerializeRange(window.data(), 0, 2); }), "too many parameters");
    EXPECT_EQ(window, Bytes(4, 0xEE));

    command.RemoveParam(0);
    EXPECT_NO_THROW(command.Serialize());
}

class BCommandTrailingBytes : public fltest::CommandLogTest {
protected:
    void ParseWithTrailing(const Bytes& trailing) {
        Bytes wire = kStreamCommandWire;
        wire.insert(wire.end(), trailing.begin(), trailing.end());
        BCommand command;
        command.Deserialize(wire.data(), wire.size());
        EXPECT_EQ(command, StreamCommand());
    }
};

TEST_F(BCommandTrailingBytes, UpToFifteenZeroBytesPassSilently) {
    ParseWithTrailing(Bytes(15, 0));
    EXPECT_EQ(Log().Count("BCommand::Deserialize"), 0u) << Log().Text();
}

TEST_F(BCommandTrailingBytes, SixteenZeroBytesLogTooManyBytesOnly) {
    ParseWithTrailing(Bytes(16, 0));
    const std::string log = Log().Text();
    EXPECT_EQ(Log().Count("BCommand::Deserialize"), 1u) << log;
    EXPECT_EQ(Log().Count("!!! BCommand::Deserialize: Too many bytes left 16 Dump: 0000  00 00 00"), 1u)
        << log;
}

TEST_F(BCommandTrailingBytes, NonZeroByteLogsNotAllNullOnlyAsHexDump) {
    ParseWithTrailing(Bytes{0x01});
    const std::string log = Log().Text();
    EXPECT_EQ(Log().Count("BCommand::Deserialize"), 1u) << log;
    EXPECT_EQ(Log().Count("!!! BCommand::Deserialize: Not all bytes left are NULL. Dump: 0000  01 "), 1u)
        << log;
}

TEST_F(BCommandTrailingBytes, PeerBytesNeverReachTheLogRaw) {
    const Bytes injected = {'\n', 'F', 'A', 'K', 'E', '\r', 0x1B, '['};
    ParseWithTrailing(injected);
    const std::string log = Log().Text();
    EXPECT_EQ(Log().Count("\nFAKE"), 0u) << log;
    EXPECT_EQ(Log().Count("\x1b"), 0u) << log;
    EXPECT_EQ(Log().Count("0000  0a 46 41 4b 45 0d 1b 5b "), 1u) << log;
    EXPECT_EQ(Log().Count(".FAKE..["), 1u) << log;
}

TEST_F(BCommandTrailingBytes, HugeTrailingDataGivesABoundedDump) {
    ParseWithTrailing(Bytes(100000, 0x41));
    const std::string log = Log().Text();
    EXPECT_EQ(Log().Count("Too many bytes left 100000 Dump: "), 1u);
    EXPECT_EQ(Log().Count("Not all bytes left are NULL"), 1u);
    EXPECT_LT(log.size(), 10000u);
}

}  // namespace
