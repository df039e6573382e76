#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/AccountCreation.pb.h"
#include "StatisticsEvents/Options.pb.h"

namespace {

using statisticsevents::fl::common::AccountCreation;

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Serialized(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

static_assert(std::is_base_of_v<google::protobuf::Message, AccountCreation>,
              "the account-creation event has descriptors and reflection");

TEST(StatisticsAccountCreationTest, WireFormOfSignUps) {
    struct Case {
        const char* what;
        AccountCreation message;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        // From the meeting wizard, no newsletter, account 12345, success: the result is 0, so not written.
        AccountCreation success;
        success.set_account_created_from(AccountCreation::ACF_WizardMeeting);
        success.set_newsletter_subscription_requested(false);
        success.set_new_account_id(12345);
        success.set_creation_result(AccountCreation::CR_Successful);
        cases.push_back({"success from the meeting wizard", success, Bytes({0x18, 0x02, 0x28, 0xB9, 0x60})});
    }
    {
        AccountCreation failed;
        failed.set_creation_result(AccountCreation::CR_Error);
        cases.push_back({"failed sign-up", failed, Bytes({0x30, 0x01})});
    }
    {
        AccountCreation newsletter;
        newsletter.set_account_created_from(AccountCreation::ACF_IoTSignUp);
        newsletter.set_newsletter_subscription_requested(true);
        newsletter.set_creation_result(AccountCreation::CR_Timeout);
        cases.push_back({"newsletter, timeout", newsletter, Bytes({0x18, 0x19, 0x20, 0x01, 0x30, 0x02})});
    }
    {
        // A failure after a successful answer: only the result and the core data.
        AccountCreation withCoreData;
        withCoreData.mutable_generic_information()->set_corvane_id(1);
        withCoreData.set_creation_result(AccountCreation::CR_Error);
        cases.push_back({"core data and result", withCoreData, Bytes({0x0A, 0x02, 0x08, 0x01, 0x30, 0x01})});
    }
    cases.push_back({"nothing set", AccountCreation(), ""});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Serialized(c.message);
        EXPECT_EQ(Hex(bytes), Hex(c.bytes));
        AccountCreation parsed;
        ASSERT_TRUE(parsed.ParseFromString(bytes));
        EXPECT_EQ(Hex(Serialized(parsed)), Hex(c.bytes));
    }
}

TEST(StatisticsAccountCreationTest, FieldTwoIsNotDeclaredAndUnknownFieldsSurvive) {
    EXPECT_EQ(AccountCreation::descriptor()->FindFieldByNumber(2), nullptr);
    // An outside field 2 (varint 5) is kept and written back after the known fields.
    AccountCreation parsed;
    ASSERT_TRUE(parsed.ParseFromString(Bytes({0x10, 0x05, 0x30, 0x01})));
    EXPECT_EQ(parsed.creation_result(), AccountCreation::CR_Error);
    EXPECT_EQ(Hex(Serialized(parsed)), Hex(Bytes({0x30, 0x01, 0x10, 0x05})));
}

TEST(StatisticsAccountCreationTest, EnumsDeclareExactlyTheListedNumbers) {
    const std::vector<int> declaredOrigins = {0, 1, 2, 3, 4, 7, 8, 9, 10, 14, 16, 17, 18, 21, 22, 23, 24, 25};
    for (int number = -1; number <= 27; ++number) {
        SCOPED_TRACE(number);
        const bool declared =
            std::find(declaredOrigins.begin(), declaredOrigins.end(), number) != declaredOrigins.end();
        EXPECT_EQ(AccountCreation::AccountCreatedFrom_IsValid(number), declared);
    }
    for (int number = -1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(AccountCreation::CreationResult_IsValid(number), number >= 0 && number <= 2);
    }
    struct Name {
        int number;
        const char* name;
    };
    for (const Name& n : {Name{0, "ACF_Undefined"}, Name{2, "ACF_WizardMeeting"},
                          Name{9, "ACF_AssignWakeOnLanManagedDeviceDialog"}, Name{21, "ACF_KovaltWizard"},
                          Name{25, "ACF_IoTSignUp"}}) {
        EXPECT_EQ(AccountCreation::AccountCreatedFrom_Name(
                      static_cast<AccountCreation::AccountCreatedFrom>(n.number)),
                  n.name);
    }
    // Open enum: an undeclared number read from the wire is kept and written back.
    AccountCreation parsed;
    ASSERT_TRUE(parsed.ParseFromString(Bytes({0x18, 0x05})));
    EXPECT_EQ(static_cast<int>(parsed.account_created_from()), 5);
    EXPECT_EQ(Hex(Serialized(parsed)), "18 05");
}

TEST(StatisticsAccountCreationTest, OptionsNameTheEventAndTheAccountId) {
    const google::protobuf::Descriptor* descriptor = AccountCreation::descriptor();
    EXPECT_EQ(descriptor->full_name(), "statisticsevents.fl.common.AccountCreation");
    EXPECT_EQ(descriptor->file()->name(), "StatisticsEvents/FL/Common/AccountCreation.proto");

    ASSERT_TRUE(descriptor->options().HasExtension(flOptions));
    const FlMessageOptions& options = descriptor->options().GetExtension(flOptions);
    EXPECT_FALSE(options.import_only());
    ASSERT_EQ(options.identifiers_size(), 1);
    EXPECT_EQ(options.identifiers(0), "FL-GUIB-ACC-CREATE");
    ASSERT_EQ(options.labels_size(), 2);
    EXPECT_EQ(options.labels(0), "account");
    EXPECT_EQ(options.labels(1), "create");
    ASSERT_EQ(options.usage_type_size(), 1);
    EXPECT_EQ(options.usage_type(0), FlMessageOptions::USAGE_BEHAVIOUR);
    EXPECT_EQ(options.owner_size(), 1);
    EXPECT_EQ(options.product_size(), 1);

    const google::protobuf::FieldDescriptor* accountId = descriptor->FindFieldByName("new_account_id");
    ASSERT_NE(accountId, nullptr);
    EXPECT_EQ(accountId->number(), 5);
    ASSERT_TRUE(accountId->options().HasExtension(fieldOptions));
    EXPECT_EQ(accountId->options().GetExtension(fieldOptions).identifier(), FlFieldOptions::ACCOUNT_ID);
    // No other field is marked as an identifier.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* field = descriptor->field(i);
        if (field == accountId) continue;
        SCOPED_TRACE(field->name());
        EXPECT_FALSE(field->options().HasExtension(fieldOptions));
    }
}

}  // namespace
