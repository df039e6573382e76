#include <gtest/gtest.h>

#include <string>

#include "Core/Backend/Vocabulary/ProviderVocabulary.h"

namespace {

TEST(ProviderVocabularyTest, AuditVerbsAndObjectTypesAreNamedOrWrittenAsNumbers) {
    struct Case {
        std::string (*table)(uint32_t);
        uint32_t value;
        const char* expected;
    };
    for (const Case& c :
         {Case{AuditEventVerbToString, 0, "Created"}, Case{AuditEventVerbToString, 4, "Started"},
          Case{AuditEventVerbToString, 17, "Shared"}, Case{AuditEventVerbToString, 18, "18"},
          Case{AuditEventVerbToString, 4294967295u, "4294967295"}, Case{AuditObjectTypeToString, 0, "User"},
          Case{AuditObjectTypeToString, 10, "Session"},
          Case{AuditObjectTypeToString, 17, "DisableLocalInput"}, Case{AuditObjectTypeToString, 18, "18"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.table(c.value), c.expected);
    }
}

TEST(ProviderVocabularyTest, AuditLogProviderName) {
    EXPECT_STREQ(AuditLogProvider_ClientSessionStoreAuditEvent,
                 "AuditLogProvider_ClientSessionStoreAuditEvent");
}

}  // namespace
