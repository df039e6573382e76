#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <optional>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/BCommandConversions.h"
#include "Core/Helper/Messages/FetchKeysRequest.h"
#include "Core/Helper/Messages/FetchKeysResponse.h"
#include "Core/Helper/Std/CException.h"
#include "MessageTestHelpers.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::FetchKeysRequest;
using flhelper::FetchKeysResponse;
using namespace fltest::messages;

using Ids = std::vector<uint8_t>;

const char* const WrongCommandText =
    "FetchKeysResponse::Deserialize: Deserialization failed either wrong command class ot type ";
const char* const MissingErrorCodeText = "FetchKeysResponse::Deserialize: ErrorCode is missing ";

BCommand Answer() { return BCommand(FetchKeysResponse::CommandType, FetchKeysResponse::CommandClass); }

BCommand AnswerWithKeys() {
    BCommand command = Answer();
    command.AddParamInt32(1, 1);
    command.AddParam(2, ToArray({0xA1, 0xA2, 0xA3}));
    command.AddParam(3, ToArray({0xB1, 0xB2}));
    return command;
}

boost::uuids::uuid UuidParam(const BCommand& command, uint8_t id) {
    const auto [length, value] = command.GetParamUuid(id);
    EXPECT_EQ(16u, length);
    return value;
}

class FetchKeysTest : public fltest::CoreRuntime {};

TEST_F(FetchKeysTest, RequestSendsOnlyTheValueOneAsTrue) {
    const BCommand command = FetchKeysRequest(5, 2, 0).ToBCommand(false);
    EXPECT_EQ(7, command.GetCommandType());
    EXPECT_EQ(51, command.GetCommandClass());
    EXPECT_EQ((Ids{1, 2, 3, 254}), command.GetParamIds());
    EXPECT_EQ((Bytes{0x05, 0x00, 0x00, 0x00}), command.GetParamAsBuffer(1));
    EXPECT_EQ((Bytes{0x00}), command.GetParamAsBuffer(2));
    EXPECT_EQ((Bytes{0x00}), command.GetParamAsBuffer(3));

    const BCommand signatureKey = FetchKeysRequest(-3, 0, 1).ToBCommand(false);
    EXPECT_EQ((Bytes{0xFD, 0xFF, 0xFF, 0xFF}), signatureKey.GetParamAsBuffer(1));
    EXPECT_EQ((Bytes{0x00}), signatureKey.GetParamAsBuffer(2));
    EXPECT_EQ((Bytes{0x01}), signatureKey.GetParamAsBuffer(3));
}

TEST_F(FetchKeysTest, RequestWithoutFieldsCarriesOnlyItsClass) {
    EXPECT_EQ((Ids{254}), FetchKeysRequest().ToBCommand(false).GetParamIds());
}

TEST_F(FetchKeysTest, TrackingAddsAFreshTrackingHeader) {
    const FetchKeysRequest request(5, 1, 0);
    const BCommand first = request.ToBCommand(true);
    const BCommand second = request.ToBCommand(true);
    EXPECT_EQ((Ids{1, 2, 3, 238, 254}), first.GetParamIds());

    const BCommand header = flhelper::FromByteArray(first.GetParam(BCommand::ParamTrackingHeader));
    EXPECT_EQ(8, header.GetCommandType());
    EXPECT_EQ(16, header.GetCommandClass());
    EXPECT_EQ((Ids{1, 2, 3, 254}), header.GetParamIds());
    const boost::uuids::uuid own = UuidParam(header, 1);
    const boost::uuids::uuid parent = UuidParam(header, 2);
    const boost::uuids::uuid root = UuidParam(header, 3);
    EXPECT_FALSE(own.is_nil());
    EXPECT_FALSE(parent.is_nil());
    EXPECT_FALSE(root.is_nil());
    EXPECT_NE(own, parent);
    EXPECT_NE(parent, root);

    // Every request starts a chain of its own.
    const BCommand otherHeader = flhelper::FromByteArray(second.GetParam(BCommand::ParamTrackingHeader));
    EXPECT_NE(root, UuidParam(otherHeader, 3));
}

TEST_F(FetchKeysTest, ErrorCodeOfTheWrongLengthIsPresentAsZero) {
    BCommand command = Answer();
    command.AddParamUInt16(1, 1);
    FetchKeysResponse response;
    response.Deserialize(command);
    EXPECT_TRUE(response.HasErrorCode());
    EXPECT_EQ(0, response.GetErrorCode());
    EXPECT_NE(FetchKeysResponse::ErrorCodeSuccess, response.GetErrorCode());
    EXPECT_FALSE(response.HasKeys());
    EXPECT_TRUE(response.GetFirstKey().IsEmpty());
    EXPECT_TRUE(response.GetSecondKey().IsEmpty());
}

TEST_F(FetchKeysTest, BothKeysAreOwnedCopiesThatOutliveTheCommand) {
    FetchKeysResponse response;
    const uint8_t* commandBytes = nullptr;
    {
        const BCommand command = AnswerWithKeys();
        commandBytes = command.GetParam(2).GetData();
        response.Deserialize(command);
    }
    EXPECT_EQ(FetchKeysResponse::ErrorCodeSuccess, response.GetErrorCode());
    EXPECT_TRUE(response.HasKeys());
    EXPECT_TRUE(response.HasSecondKey());
    EXPECT_NE(commandBytes, response.GetFirstKey().GetData());
    EXPECT_EQ((Bytes{0xA1, 0xA2, 0xA3}), ToBytes(response.GetFirstKey()));
    EXPECT_EQ((Bytes{0xB1, 0xB2}), ToBytes(response.GetSecondKey()));
}

TEST_F(FetchKeysTest, OnlyTheSecondKey) {
    BCommand command = Answer();
    command.AddParamInt32(1, 1);
    command.AddParam(3, ToArray({0xB1}));
    FetchKeysResponse response;
    response.Deserialize(command);
    EXPECT_FALSE(response.HasKeys());
    EXPECT_EQ((Bytes{0xB1}), ToBytes(response.GetSecondKey()));
}

TEST_F(FetchKeysTest, MalformedAnswersThrowAndLeaveNoEarlierValues) {
    BCommand wrongClass = AnswerWithKeys();
    wrongClass.SetCommandClass(52);
    BCommand wrongType = AnswerWithKeys();
    wrongType.SetCommandType(7);
    BCommand noErrorCode = AnswerWithKeys();
    noErrorCode.RemoveParam(1);

    const struct {
        const char* what;
        const BCommand* command;
        const char* message;
    } cases[] = {
        {"wrong class", &wrongClass, WrongCommandText},
        {"wrong type", &wrongType, WrongCommandText},
        {"no error code", &noErrorCode, MissingErrorCodeText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FetchKeysResponse response;
        response.Deserialize(AnswerWithKeys());
        ASSERT_TRUE(response.HasKeys());

        ExpectThrowWithMessage<flstd::CException>([&] { response.Deserialize(*c.command); }, c.message);
        EXPECT_FALSE(response.HasKeys());
        EXPECT_FALSE(response.HasSecondKey());
        EXPECT_FALSE(response.HasErrorCode());
        EXPECT_EQ(0, response.GetErrorCode());
        EXPECT_TRUE(response.GetFirstKey().IsEmpty());
    }
}

}  // namespace
