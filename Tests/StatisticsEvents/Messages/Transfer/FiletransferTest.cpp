#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

#include "StatisticsEvents/FL/Common/Filetransfer.pb.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticswire::FromHex;
using statisticswire::ToHex;

using statisticsevents::common::Filetransfer;

std::string Serialized(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

// The file is generated for the lite runtime, in the one package of the schema that is not below "fl".
static_assert(std::is_base_of_v<google::protobuf::MessageLite, Filetransfer>);
static_assert(!std::is_base_of_v<google::protobuf::Message, Filetransfer>);
static_assert(std::is_same_v<std::remove_cvref_t<decltype(Filetransfer().generic_information())>,
                             statisticsevents::fl::common::GenericCoreData>);

TEST(StatisticsFiletransferTest, TypeNameFollowsItsOwnPackage) {
    EXPECT_EQ(Filetransfer().GetTypeName(), "statisticsevents.common.Filetransfer");
}

TEST(StatisticsFiletransferTest, AnInstantEmptyFileWritesOnlyResultAndType) {
    // A finished file of size 0 that took under a millisecond, from the clipboard synchronisation.
    Filetransfer message;
    message.mutable_generic_information()->set_corvane_id(1);
    message.set_transfer_duration_ms(0);
    message.set_result(Filetransfer::RESULT_FINISHED);
    message.set_file_size(0);
    message.set_transfer_type(Filetransfer::TYPE_CLIPBOARD);
    EXPECT_EQ(ToHex(Serialized(message)), "0A 02 08 01 18 01 28 04");
    EXPECT_EQ(message.ByteSizeLong(), 8u);
}

TEST(StatisticsFiletransferTest, WireFormsParseBackUnchanged) {
    struct Case {
        const char* name;
        std::uint64_t durationMs;
        int result;
        std::uint64_t fileSize;
        int type;
        const char* hex;
    };
    constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
    const Case cases[] = {
        {"all zero", 0, 0, 0, 0, ""},
        {"aborted file-box file of 1 MiB after 1.5 s", 1500, 2, 1048576, 1,
         "10 DC 0B 18 02 20 80 80 40 28 01"},
        {"skipped", 0, 3, 0, 4, "18 03 28 04"},
        // Values outside the enums are carried unchanged: the enums are open.
        {"result 7 and type 9", 0, 7, 0, 9, "18 07 28 09"},
        // An enum is a sign-extended varint: a negative number takes ten bytes.
        {"result -1", 0, -1, 0, 0, "18 FF FF FF FF FF FF FF FF FF 01"},
        // Duration and size are 64-bit.
        {"duration 2^40 ms", std::uint64_t{1} << 40, 0, 0, 0, "10 80 80 80 80 80 20"},
        {"largest size", 0, 0, kMax64, 0, "20 FF FF FF FF FF FF FF FF FF 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filetransfer message;
        message.set_transfer_duration_ms(c.durationMs);
        message.set_result(static_cast<Filetransfer::TransferResult>(c.result));
        message.set_file_size(c.fileSize);
        message.set_transfer_type(static_cast<Filetransfer::TransferType>(c.type));
        const std::string wire = Serialized(message);
        EXPECT_EQ(ToHex(wire), c.hex);

        Filetransfer parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.hex)));
        EXPECT_EQ(parsed.transfer_duration_ms(), c.durationMs);
        EXPECT_EQ(static_cast<int>(parsed.result()), c.result);
        EXPECT_EQ(parsed.file_size(), c.fileSize);
        EXPECT_EQ(static_cast<int>(parsed.transfer_type()), c.type);
        EXPECT_FALSE(parsed.has_generic_information());
        EXPECT_EQ(Serialized(parsed), wire);
    }
}

TEST(StatisticsFiletransferTest, PredicatesAcceptExactlyTheDeclaredValues) {
    for (int value = -2; value <= 8; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Filetransfer::TransferResult_IsValid(value), value >= 0 && value <= 3);
        EXPECT_EQ(Filetransfer::TransferType_IsValid(value), value >= 0 && value <= 5);
    }
    EXPECT_EQ(Filetransfer::TransferResult_MIN, 0);
    EXPECT_EQ(Filetransfer::TransferResult_MAX, 3);
    EXPECT_EQ(Filetransfer::TransferType_MIN, 0);
    EXPECT_EQ(Filetransfer::TransferType_MAX, 5);
}

TEST(StatisticsFiletransferTest, EnumNames) {
    struct Case {
        int value;
        const char* result;
        const char* type;
    };
    const Case cases[] = {
        {0, "RESULT_NONE", "TYPE_NONE"},
        {1, "RESULT_FINISHED", "TYPE_FILE_BOX"},
        {2, "RESULT_ABORTED", "TYPE_OTHER_2"},
        {3, "RESULT_SKIPPED", "TYPE_OTHER_3"},
        {4, "", "TYPE_CLIPBOARD"},
        {5, "", "TYPE_OTHER_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Filetransfer::TransferResult_Name(static_cast<Filetransfer::TransferResult>(c.value)),
                  c.result);
        EXPECT_EQ(Filetransfer::TransferType_Name(static_cast<Filetransfer::TransferType>(c.value)), c.type);
    }
    // The two values this client produces.
    EXPECT_EQ(Filetransfer::TYPE_FILE_BOX, 1);
    EXPECT_EQ(Filetransfer::TYPE_CLIPBOARD, 4);
}

TEST(StatisticsFiletransferTest, CoreDataComesFirstAndUnknownFieldsLast) {
    // Set in reverse order; written in field order, an unknown field read from the wire after them.
    Filetransfer message;
    ASSERT_TRUE(message.ParseFromString(FromHex("B8 06 2A")));  // field 103, varint 42
    message.set_transfer_type(Filetransfer::TYPE_FILE_BOX);
    message.set_file_size(300);
    message.set_result(Filetransfer::RESULT_FINISHED);
    message.set_transfer_duration_ms(5);
    message.mutable_generic_information()->set_fl_lang("de");
    EXPECT_EQ(ToHex(Serialized(message)), "0A 04 42 02 64 65 10 05 18 01 20 AC 02 28 01 B8 06 2A");

    // Copying keeps the unknown field; clearing drops everything.
    Filetransfer copy(message);
    EXPECT_EQ(Serialized(copy), Serialized(message));
    copy.Clear();
    EXPECT_EQ(Serialized(copy), "");
    EXPECT_FALSE(copy.has_generic_information());
}

TEST(StatisticsFiletransferTest, MergeTakesOnlyNonZeroScalars) {
    Filetransfer target;
    target.set_result(Filetransfer::RESULT_ABORTED);
    target.set_file_size(10);
    Filetransfer source;
    source.set_result(Filetransfer::RESULT_NONE);  // zero: not taken
    source.set_transfer_type(Filetransfer::TYPE_CLIPBOARD);
    source.mutable_generic_information()->set_corvane_id(9);
    target.MergeFrom(source);
    EXPECT_EQ(target.result(), Filetransfer::RESULT_ABORTED);
    EXPECT_EQ(target.file_size(), 10u);
    EXPECT_EQ(target.transfer_type(), Filetransfer::TYPE_CLIPBOARD);
    EXPECT_EQ(target.generic_information().corvane_id(), 9u);
}

TEST(StatisticsFiletransferTest, MalformedInputFailsTheParse) {
    struct Case {
        const char* name;
        const char* hex;
    };
    const Case cases[] = {
        {"truncated varint", "10 80"},
        {"core data longer than the input", "0A 05 08 01"},
        // The core data is checked like any proto3 message: its strings must be UTF-8.
        {"core data language FF FE", "0A 04 42 02 FF FE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filetransfer message;
        EXPECT_FALSE(message.ParseFromString(FromHex(c.hex)));
    }
}

}  // namespace
