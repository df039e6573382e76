#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/Options.pb.h"

namespace {

using statisticsevents::fl::common::GenericCoreData;
using statisticsevents::fl::common::GenericCoreData_FLVersionType;

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Serialized(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

// The common core data is generated for the full runtime: reflection and the custom options exist for it.
static_assert(std::is_base_of_v<google::protobuf::Message, GenericCoreData>);
static_assert(std::is_base_of_v<google::protobuf::Message, GenericCoreData_FLVersionType>);

TEST(StatisticsSchemaTest, GeneratedNamesFollowThePackage) {
    EXPECT_EQ(GenericCoreData::descriptor()->full_name(), "statisticsevents.fl.common.GenericCoreData");
    EXPECT_EQ(GenericCoreData_FLVersionType::descriptor()->full_name(),
              "statisticsevents.fl.common.GenericCoreData.FLVersionType");
    EXPECT_EQ(GenericCoreData::descriptor()->file()->name(),
              "StatisticsEvents/FL/Common/GenericCoreData.proto");
    EXPECT_EQ(FlMessageOptions::descriptor()->full_name(), "FlMessageOptions");
    EXPECT_EQ(FlMessageOptions::descriptor()->file()->package(), "");
    // Found by name in the generated pool, as a tool decoding a stored event would.
    EXPECT_NE(google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
                  "statisticsevents.fl.common.GenericCoreData"),
              nullptr);
}

TEST(StatisticsSchemaTest, CoreDataIsImportOnly) {
    for (const google::protobuf::Descriptor* descriptor :
         {GenericCoreData::descriptor(), GenericCoreData_FLVersionType::descriptor()}) {
        SCOPED_TRACE(descriptor->full_name());
        const google::protobuf::MessageOptions& options = descriptor->options();
        ASSERT_TRUE(options.HasExtension(flOptions));
        const FlMessageOptions& flOptionsValue = options.GetExtension(flOptions);
        EXPECT_TRUE(flOptionsValue.import_only());
        EXPECT_EQ(flOptionsValue.identifiers_size(), 0);
        EXPECT_EQ(flOptionsValue.usage_type_size(), 0);
    }
}

TEST(StatisticsSchemaTest, ParsedOptionsFindTheExtensionInTheRegistry) {
    // Options read from the wire: the parser finds field 10001 in the extension registry and keeps it as
    // the typed extension, not as an unknown field.
    FlMessageOptions value;
    value.set_import_only(true);
    value.add_identifiers("FL-NET-SESS-STAT");
    google::protobuf::MessageOptions written;
    *written.MutableExtension(flOptions) = value;
    const std::string wire = Serialized(written);
    ASSERT_EQ(wire.substr(0, 3), Bytes({0x8A, 0xF1, 0x04}));  // field 10001, length-delimited

    google::protobuf::MessageOptions read;
    ASSERT_TRUE(read.ParseFromString(wire));
    EXPECT_TRUE(read.unknown_fields().empty());
    ASSERT_TRUE(read.HasExtension(flOptions));
    EXPECT_TRUE(read.GetExtension(flOptions).import_only());
    EXPECT_EQ(read.GetExtension(flOptions).identifiers(0), "FL-NET-SESS-STAT");
}

TEST(StatisticsSchemaTest, OptionsAreRegisteredUnderTheirNumbers) {
    const google::protobuf::DescriptorPool* pool = google::protobuf::DescriptorPool::generated_pool();
    struct Case {
        const google::protobuf::Descriptor* extended;
        int number;
        const char* name;
        const google::protobuf::Descriptor* type;
    };
    const Case cases[] = {
        {google::protobuf::MessageOptions::descriptor(), 10001, "flOptions", FlMessageOptions::descriptor()},
        {google::protobuf::FieldOptions::descriptor(), 20001, "fieldOptions", FlFieldOptions::descriptor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const google::protobuf::FieldDescriptor* extension =
            pool->FindExtensionByNumber(c.extended, c.number);
        ASSERT_NE(extension, nullptr);
        EXPECT_EQ(extension->name(), c.name);
        EXPECT_FALSE(extension->is_repeated());
        EXPECT_EQ(extension->message_type(), c.type);
    }
}

TEST(StatisticsSchemaTest, IdentifierFieldsCarryTheirKind) {
    struct Case {
        const char* field;
        FlFieldOptions::IdField kind;
    };
    const Case cases[] = {
        {"corvane_id", FlFieldOptions::DEVICE_ID},
        {"account_id", FlFieldOptions::ACCOUNT_ID},
        {"account_session_id", FlFieldOptions::SESSION_ID},
        {"settings_uuid", FlFieldOptions::NON_PERSONAL_ID},
        {"country_code", FlFieldOptions::COUNTRY_CODE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const google::protobuf::FieldDescriptor* field =
            GenericCoreData::descriptor()->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->options().HasExtension(fieldOptions));
        EXPECT_EQ(field->options().GetExtension(fieldOptions).identifier(), c.kind);
    }
    // The other fields carry no identifier annotation.
    for (const char* name : {"os", "fl_lang", "os_identifier", "ferrolink_version"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(
            GenericCoreData::descriptor()->FindFieldByName(name)->options().HasExtension(fieldOptions));
    }
}

TEST(StatisticsSchemaTest, FieldNumbersAndTypes) {
    using google::protobuf::FieldDescriptor;
    struct Case {
        const char* field;
        int number;
        FieldDescriptor::Type type;
    };
    const Case cases[] = {
        {"corvane_id", 1, FieldDescriptor::TYPE_UINT32},
        {"account_id", 2, FieldDescriptor::TYPE_UINT32},
        {"account_session_id", 3, FieldDescriptor::TYPE_UINT32},
        {"os", 5, FieldDescriptor::TYPE_ENUM},
        {"machine_license", 6, FieldDescriptor::TYPE_ENUM},
        {"account_license", 7, FieldDescriptor::TYPE_ENUM},
        {"fl_lang", 8, FieldDescriptor::TYPE_STRING},
        {"os_language", 9, FieldDescriptor::TYPE_STRING},
        {"os_country", 10, FieldDescriptor::TYPE_STRING},
        {"os_identifier", 12, FieldDescriptor::TYPE_STRING},
        {"ferrolink_version", 14, FieldDescriptor::TYPE_MESSAGE},
        {"settings_uuid", 17, FieldDescriptor::TYPE_STRING},
        {"country_code", 18, FieldDescriptor::TYPE_STRING},
    };
    const google::protobuf::Descriptor* descriptor = GenericCoreData::descriptor();
    EXPECT_EQ(descriptor->field_count(), static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldDescriptor* field = descriptor->FindFieldByNumber(c.number);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name(), c.field);
        EXPECT_EQ(field->type(), c.type);
    }
    const google::protobuf::Descriptor* version = GenericCoreData_FLVersionType::descriptor();
    const Case versionCases[] = {
        {"major_version", 1, FieldDescriptor::TYPE_UINT32},
        {"minor_version", 2, FieldDescriptor::TYPE_UINT32},
        {"release", 3, FieldDescriptor::TYPE_UINT64},
        {"module", 4, FieldDescriptor::TYPE_STRING},
        {"working_mode", 5, FieldDescriptor::TYPE_ENUM},
    };
    EXPECT_EQ(version->field_count(), static_cast<int>(std::size(versionCases)));
    for (const Case& c : versionCases) {
        SCOPED_TRACE(c.field);
        const FieldDescriptor* field = version->FindFieldByNumber(c.number);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name(), c.field);
        EXPECT_EQ(field->type(), c.type);
    }
    EXPECT_TRUE(version->FindFieldByName("working_mode")->is_packed());
}

TEST(StatisticsSchemaTest, EnumValues) {
    EXPECT_EQ(GenericCoreData::OSX, 3);
    EXPECT_EQ(GenericCoreData::CHRM, 9);
    EXPECT_EQ(GenericCoreData::Os_descriptor()->value_count(), 10);
    EXPECT_EQ(GenericCoreData_FLVersionType::VXR_SOS, 1);
    // No licence data: only the zero value is declared.
    EXPECT_EQ(GenericCoreData::FLLicenseType_descriptor()->value_count(), 1);
    EXPECT_TRUE(GenericCoreData::FLLicenseType_IsValid(0));
    EXPECT_FALSE(GenericCoreData::FLLicenseType_IsValid(1));
    EXPECT_TRUE(GenericCoreData::Os_IsValid(9));
    EXPECT_FALSE(GenericCoreData::Os_IsValid(10));
    EXPECT_EQ(FlMessageOptions::Product_descriptor()->value_count(), 10);
    EXPECT_EQ(FlFieldOptions::COUNTRY_CODE, 14);
    EXPECT_EQ(FlMessageOptions::USER_FEEDBACK, 4);
}

TEST(StatisticsSchemaTest, ZeroFieldsWriteNothingAndNothingParsesBack) {
    GenericCoreData data;
    data.set_corvane_id(0);
    data.set_os(GenericCoreData::UNDEFINED);
    data.set_fl_lang("");
    EXPECT_EQ(Serialized(data), "");
    EXPECT_EQ(data.ByteSizeLong(), 0u);

    GenericCoreData parsed;
    parsed.set_corvane_id(5);
    ASSERT_TRUE(parsed.ParseFromString(""));
    EXPECT_EQ(parsed.corvane_id(), 0u);
    EXPECT_FALSE(parsed.has_ferrolink_version());
}

TEST(StatisticsSchemaTest, AnUndeclaredEnumNumberIsKeptAndWrittenBack) {
    // Field 5 (os), varint 42.
    const std::string wire = Bytes({0x28, 42});
    GenericCoreData data;
    ASSERT_TRUE(data.ParseFromString(wire));
    EXPECT_EQ(static_cast<int>(data.os()), 42);
    EXPECT_EQ(Serialized(data), wire);
}

TEST(StatisticsSchemaTest, AnUnknownFieldSurvivesAfterTheKnownFields) {
    // Field 99 (varint 7) first on the wire, then corvane_id 1.
    const std::string unknown = Bytes({0x98, 0x06, 0x07});
    GenericCoreData data;
    ASSERT_TRUE(data.ParseFromString(unknown + Bytes({0x08, 0x01})));
    EXPECT_EQ(data.corvane_id(), 1u);
    EXPECT_EQ(Serialized(data), Bytes({0x08, 0x01}) + unknown);

    // Merging carries the unknown field along.
    GenericCoreData merged;
    merged.MergeFrom(data);
    EXPECT_EQ(Serialized(merged), Bytes({0x08, 0x01}) + unknown);
}

TEST(StatisticsSchemaTest, AStringThatIsNotUtf8FailsTheParse) {
    struct Case {
        const char* name;
        std::string wire;
    };
    const std::vector<Case> cases = {
        // fl_lang (field 8) holding FF FE.
        {"fl_lang FF FE", Bytes({0x42, 0x02, 0xFF, 0xFE})},
        // A truncated two-byte sequence in country_code (field 18).
        {"country_code C3", Bytes({0x92, 0x01, 0x01, 0xC3})},
        // module (field 4) of the nested version message.
        {"module FF", Bytes({0x72, 0x03, 0x22, 0x01, 0xFF})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericCoreData data;
        EXPECT_FALSE(data.ParseFromString(c.wire));
    }
    // The same field holding valid UTF-8 parses.
    GenericCoreData valid;
    ASSERT_TRUE(valid.ParseFromString(Bytes({0x42, 0x02, 0xC3, 0xA9})));
    EXPECT_EQ(valid.fl_lang(), "\xC3\xA9");
}

TEST(StatisticsSchemaTest, SubMessagePresence) {
    GenericCoreData data;
    // Reading an absent sub-message gives the default instance, which the read does not create.
    EXPECT_FALSE(data.has_ferrolink_version());
    EXPECT_EQ(&data.ferrolink_version(), &GenericCoreData_FLVersionType::default_instance());
    EXPECT_EQ(data.ferrolink_version().major_version(), 0u);
    EXPECT_EQ(Serialized(data), "");

    // The mutable accessor creates it; it is then written with length 0.
    data.mutable_ferrolink_version();
    EXPECT_TRUE(data.has_ferrolink_version());
    EXPECT_EQ(Serialized(data), Bytes({0x72, 0x00}));
}

TEST(StatisticsSchemaTest, FieldsAreWrittenInNumberOrderWithPackedWorkingModes) {
    GenericCoreData data;
    data.set_country_code("DE");
    data.mutable_ferrolink_version()->set_major_version(15);
    data.mutable_ferrolink_version()->add_working_mode(GenericCoreData_FLVersionType::VXR_SOS);
    data.mutable_ferrolink_version()->add_working_mode(GenericCoreData_FLVersionType::UNKNOWN);
    data.set_os(GenericCoreData::OSX);
    data.set_corvane_id(300);
    const std::string expected = Bytes({0x08, 0xAC, 0x02,                                // corvane_id 300
                                        0x28, 0x03,                                      // os OSX
                                        0x72, 0x06, 0x08, 0x0F, 0x2A, 0x02, 0x01, 0x00,  // version
                                        0x92, 0x01, 0x02, 'D', 'E'});                    // country_code
    EXPECT_EQ(Serialized(data), expected);

    GenericCoreData parsed;
    ASSERT_TRUE(parsed.ParseFromString(expected));
    EXPECT_EQ(parsed.ferrolink_version().working_mode_size(), 2);
    EXPECT_EQ(parsed.country_code(), "DE");
}

}  // namespace
