#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/ApplicationStartStatistics.pb.h"
#include "StatisticsEvents/FL/Common/FLStartStatistics.pb.h"
#include "StatisticsEvents/FL/Common/FLVersionChanged.pb.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"
#include "StatisticsEvents/Options.pb.h"

namespace {

using statisticswire::FromHex;
using statisticswire::ToHex;

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using statisticsevents::fl::common::ApplicationStartStatistics;
using statisticsevents::fl::common::FLStartStatistics;
using statisticsevents::fl::common::FLVersionChanged;

std::string Serialized(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

// The three start messages are generated for the full runtime: descriptors, reflection and their option
// values exist.
static_assert(std::is_base_of_v<google::protobuf::Message, ApplicationStartStatistics>);
static_assert(std::is_base_of_v<google::protobuf::Message, FLStartStatistics>);
static_assert(std::is_base_of_v<google::protobuf::Message, FLVersionChanged>);

TEST(StatisticsStartMessagesTest, ApplicationStartOfThisEditionIsTheCoreDataAlone) {
    ApplicationStartStatistics message;
    message.mutable_generic_information()->set_corvane_id(1);
    EXPECT_EQ(ToHex(Serialized(message)), "0A 02 08 01");

    // Even empty core data is written once the field exists.
    ApplicationStartStatistics empty;
    empty.mutable_generic_information();
    EXPECT_EQ(ToHex(Serialized(empty)), "0A 00");

    // An edition that fills fields 2 and 3 writes them after the core data.
    message.set_user_interface(ApplicationStartStatistics::Kelmar);
    message.set_buddywindow_dockstate(ApplicationStartStatistics::UndockedAndHidden);
    EXPECT_EQ(ToHex(Serialized(message)), "0A 02 08 01 10 01 18 04");
}

TEST(StatisticsStartMessagesTest, StartStatisticsFields) {
    struct Case {
        const char* name;
        std::function<void(FLStartStatistics&)> fill;
        const char* hex;
    };
    const Case cases[] = {
        // Time difference is zigzag-encoded: UTC-3 and UTC+5:30.
        {"time_difference -180", [](FLStartStatistics& m) { m.set_time_difference(-180); }, "78 E7 02"},
        {"time_difference 330", [](FLStartStatistics& m) { m.set_time_difference(330); }, "78 94 05"},
        {"time_difference -1", [](FLStartStatistics& m) { m.set_time_difference(-1); }, "78 01"},
        {"time_difference 0", [](FLStartStatistics& m) { m.set_time_difference(0); }, ""},
        {"system_mobility Static",
         [](FLStartStatistics& m) { m.set_system_mobility(FLStartStatistics::Static); }, ""},
        {"system_mobility MobileOnAC",
         [](FLStartStatistics& m) { m.set_system_mobility(FLStartStatistics::MobileOnAC); }, "40 02"},
        {"system_mobility MobileWithUnknownPower",
         [](FLStartStatistics& m) { m.set_system_mobility(FLStartStatistics::MobileWithUnknownPower); },
         "40 04"},
        {"os_bits _64Bit", [](FLStartStatistics& m) { m.set_os_bits(FLStartStatistics::_64Bit); }, "10 02"},
        {"cpu_architecture x86", [](FLStartStatistics& m) { m.set_cpu_architecture(FLStartStatistics::x86); },
         "18 01"},
        {"ram_size 8 GiB", [](FLStartStatistics& m) { m.set_ram_size(std::uint64_t{1} << 33); },
         "68 80 80 80 80 20"},
        {"ipv6_available", [](FLStartStatistics& m) { m.set_ipv6_available(true); }, "50 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FLStartStatistics message;
        c.fill(message);
        const std::string wire = Serialized(message);
        EXPECT_EQ(ToHex(wire), c.hex);

        FLStartStatistics parsed;
        ASSERT_TRUE(parsed.ParseFromString(wire));
        EXPECT_EQ(parsed.SerializeAsString(), wire);
        EXPECT_EQ(parsed.time_difference(), message.time_difference());
        EXPECT_EQ(parsed.system_mobility(), message.system_mobility());
    }
}

TEST(StatisticsStartMessagesTest, StartStatisticsWritesFieldsInNumberOrder) {
    // The core data is field 7: it comes between the processor count and the mobility.
    FLStartStatistics message;
    message.set_time_difference(60);
    message.set_time_zone("CET+1");
    message.set_ram_size(std::uint64_t{1} << 33);
    message.set_ipp_version("e9");
    message.set_ipv6_available(true);
    message.set_kernel_version("6.1");
    message.set_system_mobility(FLStartStatistics::MobileOnBattery);
    message.mutable_generic_information()->set_corvane_id(1);
    message.set_num_cores(8);
    message.set_cpu_identifier("i7");
    message.set_cpu_architecture(FLStartStatistics::amd64);
    message.set_os_bits(FLStartStatistics::_64Bit);
    message.set_os_identifier("OSX");
    const char* expected =
        "0A 03 4F 53 58 "        // os_identifier "OSX"
        "10 02 "                 // os_bits _64Bit
        "18 02 "                 // cpu_architecture amd64
        "22 02 69 37 "           // cpu_identifier "i7"
        "28 08 "                 // num_cores 8
        "3A 02 08 01 "           // generic_information
        "40 03 "                 // system_mobility MobileOnBattery
        "4A 03 36 2E 31 "        // kernel_version "6.1"
        "50 01 "                 // ipv6_available
        "62 02 65 39 "           // ipp_version "e9"
        "68 80 80 80 80 20 "     // ram_size 2^33
        "72 05 43 45 54 2B 31 "  // time_zone "CET+1"
        "78 78";                 // time_difference 60
    EXPECT_EQ(ToHex(Serialized(message)), expected);

    FLStartStatistics parsed;
    ASSERT_TRUE(parsed.ParseFromString(FromHex(expected)));
    EXPECT_EQ(parsed.os_identifier(), "OSX");
    EXPECT_EQ(parsed.num_cores(), 8u);
    EXPECT_EQ(parsed.generic_information().corvane_id(), 1u);
    EXPECT_EQ(parsed.ram_size(), std::uint64_t{1} << 33);
    EXPECT_EQ(parsed.time_difference(), 60);
}

TEST(StatisticsStartMessagesTest, StartStatisticsEnums) {
    // 1 is not a declared mobility.
    for (int value = -1; value <= 5; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FLStartStatistics::SystemMobility_IsValid(value), value == 0 || (value >= 2 && value <= 4));
        EXPECT_EQ(FLStartStatistics::OSBits_IsValid(value), value >= 0 && value <= 2);
        EXPECT_EQ(FLStartStatistics::CPUArchitecture_IsValid(value), value >= 0 && value <= 4);
    }
    struct Case {
        const google::protobuf::EnumDescriptor* type;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {FLStartStatistics::CPUArchitecture_descriptor(), 0, "unknown"},
        {FLStartStatistics::CPUArchitecture_descriptor(), 1, "x86"},
        {FLStartStatistics::CPUArchitecture_descriptor(), 2, "amd64"},
        {FLStartStatistics::CPUArchitecture_descriptor(), 3, "arm"},
        {FLStartStatistics::CPUArchitecture_descriptor(), 4, "arm64"},
        {FLStartStatistics::OSBits_descriptor(), 0, "Unknown"},
        {FLStartStatistics::OSBits_descriptor(), 1, "_32Bit"},
        {FLStartStatistics::OSBits_descriptor(), 2, "_64Bit"},
        {FLStartStatistics::SystemMobility_descriptor(), 0, "Static"},
        {FLStartStatistics::SystemMobility_descriptor(), 2, "MobileOnAC"},
        {FLStartStatistics::SystemMobility_descriptor(), 3, "MobileOnBattery"},
        {FLStartStatistics::SystemMobility_descriptor(), 4, "MobileWithUnknownPower"},
        {ApplicationStartStatistics::UserInterface_descriptor(), 0, "FL12"},
        {ApplicationStartStatistics::UserInterface_descriptor(), 1, "Kelmar"},
        {ApplicationStartStatistics::BuddyWindowDockState_descriptor(), 0, "Unknown"},
        {ApplicationStartStatistics::BuddyWindowDockState_descriptor(), 1, "DockedAndVisible"},
        {ApplicationStartStatistics::BuddyWindowDockState_descriptor(), 2, "DockedAndHidden"},
        {ApplicationStartStatistics::BuddyWindowDockState_descriptor(), 3, "UndockedAndVisible"},
        {ApplicationStartStatistics::BuddyWindowDockState_descriptor(), 4, "UndockedAndHidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const google::protobuf::EnumValueDescriptor* value = c.type->FindValueByNumber(c.value);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->name(), c.name);
    }
    EXPECT_EQ(FLStartStatistics::SystemMobility_descriptor()->FindValueByNumber(1), nullptr);
    EXPECT_EQ(FLStartStatistics::OSBits_Name(FLStartStatistics::_32Bit), "_32Bit");
    EXPECT_EQ(ApplicationStartStatistics::BuddyWindowDockState_descriptor()->value_count(), 5);
    EXPECT_EQ(ApplicationStartStatistics::UserInterface_descriptor()->value_count(), 2);
}

TEST(StatisticsStartMessagesTest, VersionChangedNumbers) {
    struct Case {
        const char* name;
        std::uint32_t major;
        std::uint32_t minor;
        std::uint64_t release;
        const char* hex;
    };
    const Case cases[] = {
        {"15.1.5", 15, 1, 5, "10 0F 18 01 20 05"},
        // An incomplete previous version leaves all three at 0.
        {"no previous version", 0, 0, 0, ""},
        {"largest major", std::numeric_limits<std::uint32_t>::max(), 0, 0, "10 FF FF FF FF 0F"},
        {"build number above 32 bits", 15, 0, std::uint64_t{1} << 40, "10 0F 20 80 80 80 80 80 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FLVersionChanged message;
        message.set_old_major_version(c.major);
        message.set_old_minor_version(c.minor);
        message.set_old_release(c.release);
        EXPECT_EQ(ToHex(Serialized(message)), c.hex);

        FLVersionChanged parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.hex)));
        EXPECT_EQ(parsed.old_major_version(), c.major);
        EXPECT_EQ(parsed.old_minor_version(), c.minor);
        EXPECT_EQ(parsed.old_release(), c.release);
    }
    // The core data comes first.
    FLVersionChanged message;
    message.set_old_release(5);
    message.mutable_generic_information()->set_corvane_id(1);
    EXPECT_EQ(ToHex(Serialized(message)), "0A 02 08 01 20 05");
}

TEST(StatisticsStartMessagesTest, AStringThatIsNotUtf8FailsTheParse) {
    struct Case {
        const char* field;
        const char* hex;
    };
    const Case cases[] = {
        {"os_identifier", "0A 02 FF FE"},
        {"cpu_identifier", "22 02 FF FE"},
        {"kernel_version", "4A 02 FF FE"},
        {"ipp_version", "62 02 FF FE"},
        {"time_zone", "72 02 FF FE"},
        // A string inside the core data is checked as well.
        {"generic_information.fl_lang", "3A 04 42 02 FF FE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FLStartStatistics message;
        EXPECT_FALSE(message.ParseFromString(FromHex(c.hex)));
    }
    FLStartStatistics valid;
    ASSERT_TRUE(valid.ParseFromString(FromHex("0A 02 C3 A9")));
    EXPECT_EQ(valid.os_identifier(), "\xC3\xA9");
}

std::vector<std::string>* capturedLogs = nullptr;

void CaptureLog(google::protobuf::LogLevel, const char*, int, const std::string& message) {
    if (capturedLogs != nullptr) {
        capturedLogs->push_back(message);
    }
}

TEST(StatisticsStartMessagesTest, SerialisingAStringThatIsNotUtf8ReportsTheFieldAndWritesTheBytes) {
    std::vector<std::string> logs;
    capturedLogs = &logs;
    google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(&CaptureLog);

    FLStartStatistics message;
    message.set_os_identifier("\xFF\xFE");
    std::string wire;
    const bool written = message.SerializeToString(&wire);

    google::protobuf::SetLogHandler(previous);
    capturedLogs = nullptr;

    EXPECT_TRUE(written);
    EXPECT_EQ(ToHex(wire), "0A 02 FF FE");
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.front().find("statisticsevents.fl.common.FLStartStatistics.os_identifier"),
              std::string::npos)
        << logs.front();
}

TEST(StatisticsStartMessagesTest, MessageOptions) {
    struct Case {
        const Descriptor* message;
        std::vector<std::string> identifiers;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {ApplicationStartStatistics::descriptor(), {"FL-APP-START-STAT"}, {"gui", "kelmar", "start"}},
        {FLStartStatistics::descriptor(), {"FL-NET-STRT-STAT", "FL-NRV-STRT-STAT"}, {"start"}},
        {FLVersionChanged::descriptor(), {"FL-NET-VER-CHNG", "FL-NRV-VER-CHNG"}, {"version", "change"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message->full_name());
        const google::protobuf::MessageOptions& options = c.message->options();
        ASSERT_TRUE(options.HasExtension(flOptions));
        const FlMessageOptions& value = options.GetExtension(flOptions);
        EXPECT_FALSE(value.import_only());
        EXPECT_EQ(std::vector<std::string>(value.identifiers().begin(), value.identifiers().end()),
                  c.identifiers);
        EXPECT_EQ(std::vector<std::string>(value.labels().begin(), value.labels().end()), c.labels);
        ASSERT_EQ(value.usage_type_size(), 1);
        EXPECT_EQ(value.usage_type(0), FlMessageOptions::USAGE_BEHAVIOUR);
        // Every message with identifiers names one owner and one product.
        ASSERT_EQ(value.owner_size(), 1);
        EXPECT_FALSE(value.owner(0).empty());
        ASSERT_EQ(value.product_size(), 1);
        EXPECT_EQ(value.product(0), FlMessageOptions::DESKTOP_CLIENT);
        // None of the fields is annotated as an identifier.
        for (int i = 0; i < c.message->field_count(); ++i) {
            SCOPED_TRACE(c.message->field(i)->name());
            EXPECT_FALSE(c.message->field(i)->options().HasExtension(fieldOptions));
        }
    }
}

TEST(StatisticsStartMessagesTest, DescriptorsNameFilesPackageAndImports) {
    struct Case {
        const Descriptor* message;
        const char* fullName;
        const char* file;
    };
    const Case cases[] = {
        {ApplicationStartStatistics::descriptor(), "statisticsevents.fl.common.ApplicationStartStatistics",
         "StatisticsEvents/FL/Common/ApplicationStartStatistics.proto"},
        {FLStartStatistics::descriptor(), "statisticsevents.fl.common.FLStartStatistics",
         "StatisticsEvents/FL/Common/FLStartStatistics.proto"},
        {FLVersionChanged::descriptor(), "statisticsevents.fl.common.FLVersionChanged",
         "StatisticsEvents/FL/Common/FLVersionChanged.proto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(c.message->full_name(), c.fullName);
        EXPECT_EQ(c.message->file()->name(), c.file);
        EXPECT_EQ(c.message->file()->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
        // Found by name, as a tool decoding a stored event would.
        EXPECT_EQ(google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(c.fullName),
                  c.message);
        std::vector<std::string> imports;
        for (int i = 0; i < c.message->file()->dependency_count(); ++i) {
            imports.push_back(c.message->file()->dependency(i)->name());
        }
        EXPECT_EQ(imports, (std::vector<std::string>{"StatisticsEvents/Options.proto",
                                                     "StatisticsEvents/FL/Common/GenericCoreData.proto"}));
    }
}

TEST(StatisticsStartMessagesTest, FieldNumbersAndTypes) {
    struct Field {
        const char* name;
        int number;
        FieldDescriptor::Type type;
    };
    struct Case {
        const Descriptor* message;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {ApplicationStartStatistics::descriptor(),
         {
             {"generic_information", 1, FieldDescriptor::TYPE_MESSAGE},
             {"user_interface", 2, FieldDescriptor::TYPE_ENUM},
             {"buddywindow_dockstate", 3, FieldDescriptor::TYPE_ENUM},
         }},
        {FLStartStatistics::descriptor(),
         {
             {"os_identifier", 1, FieldDescriptor::TYPE_STRING},
             {"os_bits", 2, FieldDescriptor::TYPE_ENUM},
             {"cpu_architecture", 3, FieldDescriptor::TYPE_ENUM},
             {"cpu_identifier", 4, FieldDescriptor::TYPE_STRING},
             {"num_cores", 5, FieldDescriptor::TYPE_UINT32},
             {"generic_information", 7, FieldDescriptor::TYPE_MESSAGE},
             {"system_mobility", 8, FieldDescriptor::TYPE_ENUM},
             {"kernel_version", 9, FieldDescriptor::TYPE_STRING},
             {"ipv6_available", 10, FieldDescriptor::TYPE_BOOL},
             {"ipp_version", 12, FieldDescriptor::TYPE_STRING},
             {"ram_size", 13, FieldDescriptor::TYPE_UINT64},
             {"time_zone", 14, FieldDescriptor::TYPE_STRING},
             {"time_difference", 15, FieldDescriptor::TYPE_SINT32},
         }},
        {FLVersionChanged::descriptor(),
         {
             {"generic_information", 1, FieldDescriptor::TYPE_MESSAGE},
             {"old_major_version", 2, FieldDescriptor::TYPE_UINT32},
             {"old_minor_version", 3, FieldDescriptor::TYPE_UINT32},
             {"old_release", 4, FieldDescriptor::TYPE_UINT64},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message->full_name());
        // Exactly the listed fields: numbers 6 and 11 of the start statistics stay undeclared.
        EXPECT_EQ(c.message->field_count(), static_cast<int>(c.fields.size()));
        for (const Field& f : c.fields) {
            SCOPED_TRACE(f.name);
            const FieldDescriptor* field = c.message->FindFieldByNumber(f.number);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->name(), f.name);
            EXPECT_EQ(field->type(), f.type);
            EXPECT_FALSE(field->is_repeated());
            if (f.type == FieldDescriptor::TYPE_MESSAGE) {
                EXPECT_EQ(field->message_type(), statisticsevents::fl::common::GenericCoreData::descriptor());
            }
        }
    }
}

TEST(StatisticsStartMessagesTest, ReflectionReadsAndWritesTheFields) {
    FLStartStatistics message;
    const google::protobuf::Reflection* reflection = message.GetReflection();
    const Descriptor* descriptor = FLStartStatistics::descriptor();
    reflection->SetInt32(&message, descriptor->FindFieldByName("time_difference"), -180);
    reflection->SetEnumValue(&message, descriptor->FindFieldByName("system_mobility"), 2);
    EXPECT_EQ(message.time_difference(), -180);
    EXPECT_EQ(message.system_mobility(), FLStartStatistics::MobileOnAC);
    EXPECT_EQ(ToHex(Serialized(message)), "40 02 78 E7 02");
    EXPECT_EQ(reflection->GetEnum(message, descriptor->FindFieldByName("system_mobility"))->name(),
              "MobileOnAC");
}

}  // namespace
