#include <gtest/gtest.h>

#include <string>

#include "Core/Management/ManagedDevice/Schema/manager.pb.h"
#include "Core/Management/ManagedDevice/Schema/property.pb.h"

namespace {

using flmd::proto::common::Manager;
using flmd::proto::common::Property;

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(SchemaMessagesTest, DefaultFieldsAreLeftOut) {
    Manager manager;
    manager.set_keythumbprinttype(flmd::proto::common::SHA256);
    std::string out;
    ASSERT_TRUE(manager.SerializeToString(&out));
    EXPECT_TRUE(out.empty());

    Manager parsed;
    ASSERT_TRUE(parsed.ParseFromString(""));
    EXPECT_TRUE(parsed.managerid().empty());
    EXPECT_EQ(parsed.rights_size(), 0);
}

TEST(SchemaMessagesTest, ManagerIdAndRightsAreWrittenInFieldOrder) {
    Manager manager;
    manager.add_rights("control/zuverazozu");
    manager.set_managerid("a");
    std::string out;
    ASSERT_TRUE(manager.SerializeToString(&out));
    EXPECT_EQ(out, Bytes({0x0A, 0x01, 0x61, 0x2A, 0x12}) + "control/zuverazozu");
}

TEST(SchemaMessagesTest, UnknownThumbprintTypeIsKept) {
    Manager manager;
    ASSERT_TRUE(manager.ParseFromString(Bytes({0x18, 0x07})));
    EXPECT_EQ(static_cast<int>(manager.keythumbprinttype()), 7);
    std::string out;
    ASSERT_TRUE(manager.SerializeToString(&out));
    EXPECT_EQ(out, Bytes({0x18, 0x07}));
}

TEST(SchemaMessagesTest, UndeclaredFieldsAreWrittenBackAfterDeclaredOnes) {
    // managerId "a", then field 9 (varint 5): both survive a parse and serialise.
    const std::string in = Bytes({0x0A, 0x01, 0x61, 0x48, 0x05});
    Manager manager;
    ASSERT_TRUE(manager.ParseFromString(in));
    std::string out;
    ASSERT_TRUE(manager.SerializeToString(&out));
    EXPECT_EQ(out, in);
}

struct InvalidUtf8Case {
    const char* name;
    bool isManager;
    std::string bytes;
};

class SchemaInvalidUtf8Test : public testing::TestWithParam<InvalidUtf8Case> {};

// Every text field refuses bytes that are not UTF-8 (C3 28 is a broken two-byte sequence).
TEST_P(SchemaInvalidUtf8Test, DoesNotParse) {
    const InvalidUtf8Case& c = GetParam();
    if (c.isManager) {
        Manager manager;
        EXPECT_FALSE(manager.ParseFromString(c.bytes));
    } else {
        Property property;
        EXPECT_FALSE(property.ParseFromString(c.bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SchemaInvalidUtf8Test,
    testing::Values(InvalidUtf8Case{"ManagerId", true, Bytes({0x0A, 0x02, 0xC3, 0x28})},
                    InvalidUtf8Case{"Rights", true, Bytes({0x2A, 0x01, 0xFF})},
                    InvalidUtf8Case{"PropertyId", false, Bytes({0x0A, 0x02, 0xC3, 0x28})},
                    InvalidUtf8Case{"PropertyType", false, Bytes({0x12, 0x01, 0x80})}),
    [](const testing::TestParamInfo<InvalidUtf8Case>& info) { return std::string(info.param.name); });

TEST(SchemaMessagesTest, PropertyDataSurvivesParseAndSerialise) {
    const std::string typeUrl = "type.googleapis.com/some.Value";
    // Value bytes that are not UTF-8 and hold a zero: Any's value is bytes, not text.
    const std::string value = Bytes({0x08, 0x96, 0x01, 0x00, 0xFF});
    std::string any = Bytes({0x0A, static_cast<unsigned char>(typeUrl.size())}) + typeUrl +
                      Bytes({0x12, static_cast<unsigned char>(value.size())}) + value;
    const std::string in =
        Bytes({0x0A, 0x01, 0x70, 0x12, 0x01, 0x74, 0x1A, static_cast<unsigned char>(any.size())}) + any;

    Property property;
    ASSERT_TRUE(property.ParseFromString(in));
    EXPECT_EQ(property.propertyid(), "p");
    EXPECT_EQ(property.propertytype(), "t");
    ASSERT_TRUE(property.has_data());
    EXPECT_EQ(property.data().type_url(), typeUrl);
    EXPECT_EQ(property.data().value(), value);

    std::string out;
    ASSERT_TRUE(property.SerializeToString(&out));
    EXPECT_EQ(out, in);
}

}  // namespace
