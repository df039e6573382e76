#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Management/ClientBase/Wrappers/NSStringEncryption.h"

namespace {

using flclientbase::NSStringEncryption;

TEST(NSStringEncryptionTest, PartnerIdTextsAndTheirValues) {
    struct Case {
        std::string text;
        int64_t value;
        std::string asText;
    };
    const std::vector<Case> cases = {
        {"abc", -1, "-1"},
        {"", -1, "-1"},
        {"123 456 789", 123456789, "123456789"},
        {"Office (1 234 567)", 1234567, "1234567"},
        {"0", 0, "0"},
        // IDs of 2^31 and above stay positive.
        {"2147483648", 2147483648, "2147483648"},
        {"3000000000", 3000000000, "3000000000"},
        {"4294967294", 4294967294, "4294967294"},
        // All ones is the parser's "no number": it cannot be told from an unreadable text.
        {"4294967295", -1, "-1"},
        {"99999999999", -1, "-1"},
        {"-5", -1, "-1"},
        // No valid UTF-8: no ID, rather than the digits around the bad byte.
        {"12\xff"
         "3",
         -1, "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSStringEncryption::ferrolinkIDValueWithString(c.text), c.value) << c.text;
        EXPECT_EQ(NSStringEncryption::ferrolinkIDStringWithString(c.text), c.asText) << c.text;
        EXPECT_EQ(NSStringEncryption::isFerrolinkIDValid(c.text), c.value != -1) << c.text;
    }
    EXPECT_EQ(NSStringEncryption::undefinedFerrolinkID(), -1);
}

}  // namespace
