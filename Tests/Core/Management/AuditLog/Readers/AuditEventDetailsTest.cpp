#include <gtest/gtest.h>

#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Management/AuditLog/Readers/AuditEventDetails.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flauditlog::AuditEventDetails;

flhelper::BCommand DetailsCommand() {
    flhelper::BCommand command(1);
    command.SetCommandClass(75);
    command.AddParamUInt32(1, 5);
    command.AddParamUInt32(2, 3);
    command.AddParamUInt32(3, 38);
    return command;
}

class AuditEventDetailsTest : public fltest::CoreRuntime {
protected:
    // The exception's text, or "no exception".
    std::string Failure(const flstd::ByteArrayWrapper& bytes) {
        try {
            AuditEventDetails::Deserialize(bytes);
        } catch (const flstd::CException& exception) {
            return exception.what();
        }
        return "no exception";
    }
};

TEST_F(AuditEventDetailsTest, ReadsAllFields) {
    flhelper::BCommand command = DetailsCommand();
    command.AddParamNarrowString(4, "0");
    command.AddParamNarrowString(5, "\xc3\xa4 new");
    command.AddParamBool(6, true);
    const AuditEventDetails details = AuditEventDetails::Deserialize(command.Serialize());
    EXPECT_EQ(details.propertyCategory, 5u);
    EXPECT_EQ(details.propertyType, 3u);
    EXPECT_EQ(details.propertyName, 38u);
    EXPECT_EQ(details.oldValue, "0");
    EXPECT_EQ(details.newValue, "\xc3\xa4 new");
    EXPECT_TRUE(details.firstFlag);
    EXPECT_FALSE(details.secondFlag);
}

TEST_F(AuditEventDetailsTest, AnEmptyOrMissingValueReadsEmpty) {
    flhelper::BCommand command = DetailsCommand();
    command.AddParamNarrowStringAllowEmpty(4, "");
    const AuditEventDetails details = AuditEventDetails::Deserialize(command.Serialize());
    EXPECT_EQ(details.oldValue, "");
    EXPECT_EQ(details.newValue, "");
}

TEST_F(AuditEventDetailsTest, AMissingRequiredParameterIsLoggedThenThrown) {
    fltest::LogCapture log;
    flhelper::BCommand command = DetailsCommand();
    command.RemoveParam(3);
    EXPECT_EQ(Failure(command.Serialize()), "AuditEventDetails::Deserialize: Deserialization failed");
    const auto lines = log.Lines();
    const std::string invalid =
        "AuditEventDetails::Deserialize: Invalid ClientAccountAuditEventData, Deserialization failed";
    const std::string failed = "AuditEventDetails::Deserialize: Deserialization failed exception: ";
    ASSERT_TRUE(log.Contains(300, std::wstring(invalid.begin(), invalid.end())));
    // The invalid-record line comes first, then the exception line.
    const std::string text = log.Text();
    ASSERT_NE(text.find(failed), std::string::npos);
    EXPECT_LT(text.find(invalid), text.find(failed));
}

TEST_F(AuditEventDetailsTest, EveryMalformedInputThrowsTheSameException) {
    struct Case {
        const char* name;
        flstd::ByteArrayWrapper bytes;
    };
    flhelper::BCommand otherClass = DetailsCommand();
    otherClass.SetCommandClass(74);
    flhelper::BCommand otherType = DetailsCommand();
    otherType.SetCommandType(2);
    flhelper::BCommand shortParameter = DetailsCommand();
    shortParameter.AddParamUInt16(2, 3);
    const uint8_t garbage[] = {1, 9, 1, 0xff, 0xff, 0xff, 0x7f};
    for (const Case& c :
         {Case{"other class", otherClass.Serialize()}, Case{"other type", otherType.Serialize()},
          Case{"two-byte type", shortParameter.Serialize()},
          Case{"no command", flstd::ByteArrayWrapper(garbage, sizeof garbage)},
          Case{"no bytes", flstd::ByteArrayWrapper()}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Failure(c.bytes), "AuditEventDetails::Deserialize: Deserialization failed");
    }
}

}  // namespace
