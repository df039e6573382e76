#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/CommandTestSupport.h"
#include "Core/Helper/CommandHeader/BCommandConversions.h"
#include "Core/Helper/Std/CException.h"

namespace {

using flhelper::BCommand;
using flhelper::DeserializeBCommand;
using flhelper::FromByteArray;
using flhelper::MakeShared;
using flhelper::SerializeToByteArray;
using fltest::Bytes;
using fltest::ToByteArray;
using fltest::ToBytes;

BCommand Sample() {
    BCommand command(12, 5);
    command.AddParamString(1, L"text");
    command.AddParamUInt32(2, 77);
    command.AddEmptyParam(3);
    return command;
}

TEST(BCommandConversions, SerializeToByteArrayIsTheWireForm) {
    const BCommand command = Sample();
    EXPECT_EQ(ToBytes(SerializeToByteArray(command)), ToBytes(command.Serialize()));
    EXPECT_EQ(ToBytes(SerializeToByteArray(std::make_shared<const BCommand>(command))),
              ToBytes(command.Serialize()));
    EXPECT_THROW(SerializeToByteArray(std::shared_ptr<const BCommand>()), flstd::CException);
}

TEST(BCommandConversions, EveryReaderRestoresAnEqualCommand) {
    const BCommand command = Sample();
    const flstd::ByteArrayWrapper wire = SerializeToByteArray(command);
    EXPECT_EQ(FromByteArray(wire), command);
    EXPECT_EQ(DeserializeBCommand(wire), command);
    const std::shared_ptr<BCommand> shared = MakeShared(wire);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(*shared, command);
}

struct Malformed {
    const char* name;
    Bytes bytes;
    bool sharedIsNull;
    bool fromByteArrayThrows;
};

TEST(BCommandConversions, MalformedInputGivesEmptyCommandsOrNull) {
    Bytes withExtraByte = ToBytes(Sample().Serialize());
    withExtraByte.push_back(0);
    Bytes truncated = ToBytes(Sample().Serialize());
    truncated.pop_back();

    const std::vector<Malformed> cases{
        {"empty array", {}, false, true},
        {"one byte", {0x09}, true, true},
        {"valid command and one byte", withExtraByte, true, false},
        {"truncated command", truncated, true, true},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        const flstd::ByteArrayWrapper bytes = ToByteArray(c.bytes);
        EXPECT_EQ(DeserializeBCommand(bytes), BCommand());
        const std::shared_ptr<BCommand> shared = MakeShared(bytes);
        EXPECT_EQ(shared == nullptr, c.sharedIsNull);
        if (shared) {
            EXPECT_EQ(*shared, BCommand());
        }
        if (c.fromByteArrayThrows) {
            EXPECT_THROW(FromByteArray(bytes), flstd::CException);
        } else {
            EXPECT_EQ(FromByteArray(bytes), Sample());
        }
    }
}

}  // namespace
