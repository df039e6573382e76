#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Std/CSerializationException.h"
#include "Core/Settings/Passwords/PasswordData.h"
#include "Core/Settings/Passwords/ReadStoredPasswordData.h"
#include "PasswordSettingsFixture.h"
#include "Support/LogCapture.h"

namespace {

using flclientbase::PasswordData;
using Fixture = fltest::PasswordSettingsFixture;

flstd::ByteArrayWrapper Bytes(const std::string& bytes) { return Fixture::Bytes(bytes); }

TEST(PasswordDataTest, SerialisesEachPartAsLittleEndianLengthAndBytesVerifierFirst) {
    const PasswordData record(Bytes("ab"), Bytes("c"));
    EXPECT_TRUE(record.IsComplete());
    EXPECT_EQ(Fixture::Text(record.Serialize()), std::string("\x02\x00\x00\x00"
                                                             "ab"
                                                             "\x01\x00\x00\x00"
                                                             "c",
                                                             11));

    const PasswordData back = PasswordData::Deserialize(record.Serialize());
    EXPECT_EQ(back.GetVerifier(), Bytes("ab"));
    EXPECT_EQ(back.GetSalt(), Bytes("c"));
}

TEST(PasswordDataTest, LengthAbove255UsesTheHigherLengthBytes) {
    const std::string verifier(300, 'v');
    const flstd::ByteArrayWrapper stored = PasswordData(Bytes(verifier), Bytes("s")).Serialize();
    EXPECT_EQ(Fixture::Text(stored).substr(0, 4), std::string("\x2c\x01\x00\x00", 4));
    EXPECT_EQ(PasswordData::Deserialize(stored).GetVerifier(), Bytes(verifier));
}

TEST(PasswordDataTest, RecordWithAnEmptyPartIsIncompleteAndDoesNotSerialise) {
    for (const PasswordData& record :
         {PasswordData(), PasswordData(Bytes(""), Bytes("c")), PasswordData(Bytes("ab"), Bytes(""))}) {
        EXPECT_FALSE(record.IsComplete());
        EXPECT_THROW(record.Serialize(), flstd::CSerializationException);
    }
}

TEST(PasswordDataTest, DeserialiseRefusesBrokenStoredForms) {
    struct Row {
        const char* what;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"nothing", ""},
        {"length cut short", std::string("\x02\x00", 2)},
        {"first part cut short", std::string("\x02\x00\x00\x00"
                                             "a",
                                             5)},
        {"second length missing", std::string("\x02\x00\x00\x00"
                                              "ab",
                                              6)},
        {"second part cut short", std::string("\x02\x00\x00\x00"
                                              "ab"
                                              "\x02\x00\x00\x00"
                                              "c",
                                              11)},
        {"empty first part", std::string("\x00\x00\x00\x00\x01\x00\x00\x00"
                                         "c",
                                         9)},
        {"empty second part", std::string("\x02\x00\x00\x00"
                                          "ab"
                                          "\x00\x00\x00\x00",
                                          10)},
        {"bytes after the record", std::string("\x02\x00\x00\x00"
                                               "ab"
                                               "\x01\x00\x00\x00"
                                               "cX",
                                               12)},
        {"huge length", std::string("\xff\xff\xff\xff"
                                    "ab",
                                    6)},
    };
    for (const Row& row : rows) {
        EXPECT_THROW(PasswordData::Deserialize(Bytes(row.bytes)), flstd::CSerializationException) << row.what;
    }
}

class ReadStoredPasswordDataTest : public Fixture {};

TEST_F(ReadStoredPasswordDataTest, AbsentOrBrokenRecordReadsIncompleteAndGoodOneReadsBack) {
    namespace Names = flclientbase::PasswordSettingsNames;
    fltest::LogCapture log;
    EXPECT_FALSE(flclientbase::ReadStoredPasswordData(*settings, Names::DynamicPasswordData).IsComplete());

    settings->SetValueByLogic(Names::DynamicPasswordData, flsettings::SettingValue(Bytes("\x02\x00\x00\x00"
                                                                                         "ab")
                                                                                       .ToByteArrayTuple()));
    EXPECT_FALSE(flclientbase::ReadStoredPasswordData(*settings, Names::DynamicPasswordData).IsComplete());
    EXPECT_TRUE(
        log.Contains(300, L"ReadStoredPasswordData: unreadable password record in DynamicPasswordData"));

    const PasswordData record(Bytes("ab"), Bytes("c"));
    settings->SetValueByLogic(Names::DynamicPasswordData,
                              flsettings::SettingValue(record.Serialize().ToByteArrayTuple()));
    const PasswordData read = flclientbase::ReadStoredPasswordData(*settings, Names::DynamicPasswordData);
    EXPECT_EQ(read.GetVerifier(), record.GetVerifier());
    EXPECT_EQ(read.GetSalt(), record.GetSalt());
}

}  // namespace
