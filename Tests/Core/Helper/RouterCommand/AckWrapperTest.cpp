#include <gtest/gtest.h>

#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/AckWrapper.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flrcmd::AckResult;
using flrcmd::AckWrapper;

struct Call {
    boost::system::error_code error;
    BCommand answer;
};

class AckWrapperTest : public fltest::CoreRuntime {
protected:
    AckWrapper::Callback Recorder() {
        return [this](const boost::system::error_code& error, const BCommand& answer) {
            calls.push_back({error, answer});
        };
    }

    std::vector<Call> calls;
};

flstd::ByteArrayWrapper Bytes(std::vector<uint8_t> bytes) { return {bytes.data(), bytes.size()}; }

TEST_F(AckWrapperTest, SuccessWithACommandPassesTheParsedCommand) {
    BCommand answer(7, 4);
    answer.AddParamUInt32(1, 0x01020304);
    AckWrapper wrapper(Recorder());
    wrapper(AckResult::Success, 42, answer.Serialize());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].error.failed());
    EXPECT_EQ(&calls[0].error.category(), &flrcmd::GetRCommandErrorCategory());
    EXPECT_EQ(calls[0].answer, answer);
    EXPECT_EQ(calls[0].answer.GetParamUInt32(1).second, 0x01020304u);
}

TEST_F(AckWrapperTest, SuccessWithBytesThatAreNoCommandGivesAnEmptyCommandAfterAWarning) {
    fltest::LogCapture log;
    AckWrapper wrapper(Recorder());
    // Type 1, one parameter with id 5, then the length is missing.
    wrapper(AckResult::Success, 42, Bytes({1, 1, 5}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].error.failed());
    EXPECT_EQ(calls[0].answer, BCommand());
    EXPECT_EQ(calls[0].answer.GetParamCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevelWarning, L"flrcmd::AckWrapper(): deserialize of data failed from 42"));
}

TEST_F(AckWrapperTest, PartlyParsedAnswerIsNotPassedOn) {
    BCommand partial(3);
    partial.AddParamUInt8(1, 9);
    flstd::ByteArrayWrapper bytes = partial.Serialize();
    // Claim a second parameter that never comes.
    bytes.GetData()[1] = 2;
    fltest::LogCapture log;
    AckWrapper wrapper(Recorder());
    wrapper(AckResult::Success, 7, bytes);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].answer.GetParamCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevelWarning, L"flrcmd::AckWrapper(): deserialize of data failed from 7"));
}

TEST_F(AckWrapperTest, FailureIgnoresTheAnswerBytes) {
    fltest::LogCapture log;
    AckWrapper wrapper(Recorder());
    wrapper(AckResult::NotHandled, 42, Bytes({1, 1, 5}));
    wrapper(static_cast<AckResult>(9), 42, {});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].error, flrcmd::MakeRCommandErrorCode(4));
    EXPECT_EQ(calls[0].answer, BCommand());
    EXPECT_EQ(calls[1].error, flrcmd::MakeRCommandErrorCode(5));
    EXPECT_FALSE(log.Contains(L"AckWrapper"));
}

TEST_F(AckWrapperTest, SuccessWithoutAnswerGivesAnEmptyCommand) {
    AckWrapper wrapper(Recorder());
    wrapper(AckResult::Success, 1, {});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].error.failed());
    EXPECT_EQ(calls[0].answer, BCommand());
}

TEST_F(AckWrapperTest, EmptyCallbackDoesNothing) {
    fltest::LogCapture log;
    AckWrapper wrapper(nullptr);
    EXPECT_NO_THROW(wrapper(AckResult::Success, 42, Bytes({1, 1, 5})));
    EXPECT_FALSE(log.Contains(L"AckWrapper"));
}

}  // namespace
