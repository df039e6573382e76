#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <json/reader.h>

#include <algorithm>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/AuditLog/JsonWriter/AuditLogJsonWriter.h"
#include "Core/Management/AuditLog/JsonWriter/OStreamProviderImpl.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using flauditlog::SessionAuditLogData;
using flauditlog::internal::AuditLogJsonWriter;
using flauditlog::internal::OStreamProviderImpl;
using ::testing::ElementsAre;

const char* const SessionGuidText = "00112233-4455-6677-8899-aabbccddeeff";
const char* const SessionCategory = "f7fc15ee-63e4-4714-ad82-d50b923782ad";
const char* const StartedSessionEvent = "ad3727e6-4c2c-46ec-b5e9-a21533416f36";

struct Property {
    uint32_t category = 0;
    uint32_t type = 0;
    uint32_t name = 0;
    std::string oldValue;
    std::string newValue;
};

flstd::ByteArrayWrapper PropertyBytes(const Property& property) {
    flhelper::BCommand command(1);
    command.SetCommandClass(75);
    command.AddParamUInt32(1, property.category);
    command.AddParamUInt32(2, property.type);
    command.AddParamUInt32(3, property.name);
    command.AddParamNarrowString(4, property.oldValue);
    command.AddParamNarrowString(5, property.newValue);
    return command.Serialize();
}

flstd::ByteArrayWrapper EventData(uint32_t action, uint32_t object,
                                  const std::vector<flstd::ByteArrayWrapper>& properties) {
    flhelper::BCommand command(0);
    command.AddParamUInt32(1, action);
    command.AddParamUInt32(2, object);
    if (!properties.empty()) command.AddParamVectorOfByteArray(4, properties);
    return command.Serialize();
}

SessionAuditLogData Record(flstd::ByteArrayWrapper eventData, std::wstring eventTime = L"2024-03-05T10:20:30",
                           const char* category = SessionCategory) {
    return SessionAuditLogData(UuidFromString(SessionGuidText), UuidFromString(category),
                               UuidFromString(StartedSessionEvent), std::move(eventData),
                               std::move(eventTime));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Local times in a zone one hour east of UTC that needs no zone database; the zone of the process is restored
// afterwards.
class AuditLogJsonWriterTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        if (const char* zone = std::getenv("TZ")) m_savedZone = zone;
        setenv("TZ", "XYZ-1", 1);
        tzset();
        writer = AuditLogJsonWriter::Create(fs::path(folder.Path()).wstring());
    }
    void TearDown() override {
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        CoreRuntime::TearDown();
    }

    // What the writer answered for the record (none when it did not answer).
    std::optional<bool> Store(const SessionAuditLogData& record) {
        std::optional<bool> answer;
        writer->StoreSessionAuditEvent(record, [&answer](bool stored) { answer = stored; });
        return answer;
    }

    // The files below the folder, relative to it, in name order.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder.Path()).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // The one property written for a record with that property.
    Json::Value WrittenProperty(const Property& property) {
        EXPECT_EQ(Store(Record(EventData(4, 10, {PropertyBytes(property)}))), true);
        const std::vector<std::string> files = Files();
        EXPECT_EQ(files.size(), 1u);
        Json::Value root;
        std::istringstream text(ReadFile(fs::path(folder.Path()) / files.back()));
        EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &root, nullptr));
        fs::remove_all(fs::path(folder.Path()) / "Session");
        return root["6_eventData"]["9_eventDetails"][0];
    }

    fltest::TemporaryDirectory folder;
    std::shared_ptr<AuditLogJsonWriter> writer;

private:
    std::optional<std::string> m_savedZone;
};

TEST_F(AuditLogJsonWriterTest, FilesAreNamedByKindSessionLocalTimeAndEventWithACounterForRepeats) {
    EXPECT_EQ(Store(Record(EventData(4, 10, {}))), true);
    EXPECT_EQ(Store(Record(EventData(4, 10, {}))), true);
    EXPECT_EQ(Store(Record(EventData(4, 10, {}))), true);
    EXPECT_EQ(Store(Record(EventData(4, 10, {}), L"2024-03-05T10:20:30.000250")), true);
    const std::string directory = std::string("Session/") + SessionGuidText + "/";
    EXPECT_THAT(Files(), ElementsAre(directory + "20240305T112030-StartedSession.json",
                                     directory + "20240305T112030-StartedSession1.json",
                                     directory + "20240305T112030-StartedSession2.json",
                                     directory + "20240305T112030.000250-StartedSession.json"));
}

TEST_F(AuditLogJsonWriterTest, TheFileHoldsTheRecordInTheAuditFormat) {
    const Property presenter{0, 0, 1, "old name", "new name"};
    ASSERT_EQ(Store(Record(EventData(4, 10, {PropertyBytes(presenter)}))), true);
    const std::string expected =
        "{\n"
        "\t\"2_sessionGuid\" : \"00112233-4455-6677-8899-aabbccddeeff\",\n"
        "\t\"4_eventType\" : \"Session\",\n"
        "\t\"5_eventId\" : \"StartedSession\",\n"
        "\t\"6_eventData\" : \n"
        "\t{\n"
        "\t\t\"7_actionType\" : \"Started\",\n"
        "\t\t\"8_objectType\" : \"Session\",\n"
        "\t\t\"9_eventDetails\" : \n"
        "\t\t[\n"
        "\t\t\t{\n"
        "\t\t\t\t\"1_propertyCategory\" : \"SessionInfo\",\n"
        "\t\t\t\t\"2_propertyType\" : \"UTF8String\",\n"
        "\t\t\t\t\"3_propertyName\" : \"PresenterName\",\n"
        "\t\t\t\t\"4_oldValue\" : \"old name\",\n"
        "\t\t\t\t\"5_newValue\" : \"new name\"\n"
        "\t\t\t}\n"
        "\t\t]\n"
        "\t}\n"
        "}";
    EXPECT_EQ(ReadFile(fs::path(folder.Path()) / "Session" / SessionGuidText /
                       "20240305T112030-StartedSession.json"),
              expected);
}

TEST_F(AuditLogJsonWriterTest, PropertyValuesAreWrittenByTheirType) {
    struct Case {
        const char* name;
        Property property;
        std::optional<std::string> oldValue;
        std::optional<std::string> newValue;
    };
    for (const Case& c : {
             Case{"Bool", {0, 2, 21, "0", "1"}, "false", "true"},
             Case{"Bool other text", {0, 2, 21, "yes", ""}, "yes", ""},
             Case{"CorvaneId", {0, 1, 0, "123", "456"}, "123", "456"},
             Case{"Permission", {5, 3, 38, "0", "1"}, std::nullopt, "AfterConfirmation"},
             Case{"Permission with plus", {5, 3, 38, "", "+2"}, std::nullopt, "Denied"},
             Case{"Permission unnamed", {5, 3, 38, "", "3"}, std::nullopt, "3"},
             Case{"Permission negative", {5, 3, 38, "", "-1"}, std::nullopt, "-1"},
             Case{"Permission too large", {5, 3, 38, "", "4294967296"}, std::nullopt, "4294967296"},
             Case{"Permission with blank", {5, 3, 38, "", " 1"}, std::nullopt, " 1"},
             Case{"Permission empty", {5, 3, 38, "", ""}, std::nullopt, ""},
             Case{"SessionType", {0, 4, 30, "1", "1"}, std::nullopt, "Meeting"},
             Case{"FileTransferType", {4, 5, 32, "", "4294967295"}, std::nullopt, "4294967295"},
             Case{"Integer", {3, 6, 40, "1", "2"}, std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        const Json::Value property = WrittenProperty(c.property);
        EXPECT_TRUE(property.isMember("1_propertyCategory"));
        EXPECT_TRUE(property.isMember("2_propertyType"));
        EXPECT_TRUE(property.isMember("3_propertyName"));
        EXPECT_EQ(property.isMember("4_oldValue"), c.oldValue.has_value());
        if (c.oldValue) {
            EXPECT_EQ(property["4_oldValue"].asString(), *c.oldValue);
        }
        EXPECT_EQ(property.isMember("5_newValue"), c.newValue.has_value());
        if (c.newValue) {
            EXPECT_EQ(property["5_newValue"].asString(), *c.newValue);
        }
        EXPECT_EQ(property.size(), 3u + c.oldValue.has_value() + c.newValue.has_value());
    }
}

TEST_F(AuditLogJsonWriterTest, TheNamesOfAPropertyComeFromTheTables) {
    const Json::Value property = WrittenProperty({5, 515, 2053, "", ""});
    EXPECT_EQ(property["1_propertyCategory"].asString(), "ChangedPermission");
    EXPECT_EQ(property["2_propertyType"].asString(), "ScriptTokenConnectionsPermissions");
    EXPECT_EQ(property["3_propertyName"].asString(), "ScriptTokenGroupPermissions");
}

TEST_F(AuditLogJsonWriterTest, ARecordWithoutPropertiesHasNullDetails) {
    ASSERT_EQ(Store(Record(EventData(17, 99, {}))), true);
    const std::string text = ReadFile(fs::path(folder.Path()) / Files().at(0));
    EXPECT_NE(text.find("\t\t\"9_eventDetails\" : null\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"7_actionType\" : \"Shared\""), std::string::npos);
    EXPECT_NE(text.find("\"8_objectType\" : \"99\""), std::string::npos);
}

TEST_F(AuditLogJsonWriterTest, AnUnknownKindNamesTheDirectoryByItsGuid) {
    const char* unknown = "0a0b0c0d-0000-1111-2222-333344445555";
    ASSERT_EQ(Store(Record(EventData(4, 10, {}), L"2024-03-05T10:20:30", unknown)), true);
    EXPECT_THAT(Files(), ElementsAre(std::string(unknown) + "/" + SessionGuidText +
                                     "/20240305T112030-StartedSession.json"));
    EXPECT_NE(
        ReadFile(fs::path(folder.Path()) / Files().at(0)).find(std::string("\"4_eventType\" : \"") + unknown),
        std::string::npos);
}

TEST_F(AuditLogJsonWriterTest, AnUnreadablePropertyOrEventDataStoresNothing) {
    flhelper::BCommand otherClass(1);
    otherClass.SetCommandClass(74);
    const uint8_t garbage[] = {1, 9, 1, 0xff, 0xff, 0xff, 0x7f};
    const Property good{0, 0, 1, "a", "b"};
    EXPECT_EQ(Store(Record(EventData(4, 10, {PropertyBytes(good), otherClass.Serialize()}))), false);
    EXPECT_EQ(Store(Record(flstd::ByteArrayWrapper(garbage, sizeof garbage))), false);
    EXPECT_TRUE(Files().empty());
}

TEST_F(AuditLogJsonWriterTest, TheFileHoldsAsciiOnly) {
    ASSERT_EQ(Store(Record(EventData(4, 10, {PropertyBytes({0, 0, 1, "", "M\xc3\xa4rz \xf0\x9f\x98\x80"})}))),
              true);
    const std::string text = ReadFile(fs::path(folder.Path()) / Files().at(0));
    EXPECT_NE(text.find("\"5_newValue\" : \"M\\u00e4rz \\ud83d\\ude00\""), std::string::npos) << text;
    for (const char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(AuditLogJsonWriterTest, AnEventTimeThatIsNoDateTimeUsesTheCurrentLocalTime) {
    Time().SetWallClock(boost::posix_time::ptime(
        boost::gregorian::date(2025, 12, 31),
        boost::posix_time::time_duration(23, 30, 5) + boost::posix_time::microseconds(777)));
    ASSERT_EQ(Store(Record(EventData(4, 10, {}), L"yesterday")), true);
    ASSERT_EQ(Store(Record(EventData(4, 10, {}), L"")), true);
    const std::string directory = std::string("Session/") + SessionGuidText + "/";
    EXPECT_THAT(Files(), ElementsAre(directory + "20260101T003005-StartedSession.json",
                                     directory + "20260101T003005-StartedSession1.json"));
}

TEST_F(AuditLogJsonWriterTest, AWriterWithoutFolderAnswersTrueAndWritesNothing) {
    writer = AuditLogJsonWriter::Create(L"");
    const auto before = fs::current_path();
    EXPECT_EQ(Store(Record(EventData(4, 10, {}))), true);
    EXPECT_EQ(Store(Record(flstd::ByteArrayWrapper())), true);
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(fs::exists(before / "Session"));
    // An empty done is allowed.
    writer->StoreSessionAuditEvent(Record(EventData(4, 10, {})), {});
}

TEST_F(AuditLogJsonWriterTest, AFolderThatCannotBeCreatedIsLoggedAndAnsweredFalse) {
    std::ofstream(fs::path(folder.Path()) / "plain-file") << "x";
    const std::string blocked = (fs::path(folder.Path()) / "plain-file" / "audit").string();
    writer = AuditLogJsonWriter::Create(fs::path(blocked).wstring());
    fltest::LogCapture log;
    EXPECT_EQ(Store(Record(EventData(4, 10, {}))), false);
    EXPECT_TRUE(log.Contains(300, L"Failed to create folder for auditlog - " + fs::path(blocked).wstring() +
                                      L"/Session/00112233-4455-6677-8899-aabbccddeeff"));
    EXPECT_TRUE(log.Contains(300, L"failed to open stream onto "));
}

TEST_F(AuditLogJsonWriterTest, AnEntryStandingUnderTheNameIsNeverWrittenThrough) {
    const fs::path directory = fs::path(folder.Path()) / "Session" / SessionGuidText;
    fs::create_directories(directory);
    const fs::path target = fs::path(folder.Path()) / "target";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, directory / "20240305T112030-StartedSession.json");
    fs::create_directory(directory / "20240305T112030-StartedSession1.json");
    ASSERT_EQ(Store(Record(EventData(4, 10, {}))), true);
    EXPECT_EQ(ReadFile(target), "keep");
    EXPECT_TRUE(fs::is_regular_file(directory / "20240305T112030-StartedSession2.json"));
}

TEST(OStreamProviderImplTest, IsoBasicTextAndPlainNames) {
    using boost::posix_time::ptime;
    const ptime time(boost::gregorian::date(2024, 3, 5), boost::posix_time::time_duration(1, 2, 3));
    EXPECT_EQ(OStreamProviderImpl::IsoBasicText(time), "20240305T010203");
    EXPECT_EQ(OStreamProviderImpl::IsoBasicText(time + boost::posix_time::microseconds(1)),
              "20240305T010203.000001");
    EXPECT_EQ(OStreamProviderImpl::IsoBasicText(ptime(boost::posix_time::not_a_date_time)),
              "not-a-date-time");
    for (const char* name : {"Session", "00112233-4455-6677-8899-aabbccddeeff", "not-a-date-time-Left.json"})
        EXPECT_TRUE(OStreamProviderImpl::IsPlainName(name)) << name;
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                    std::string("/"), std::string("a\0b", 3)})
        EXPECT_FALSE(OStreamProviderImpl::IsPlainName(name)) << name;
}

}  // namespace
