#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/AuditLog/Readers/AuditNameTables.h"

namespace {

struct Lookup {
    const char* name;
    std::function<std::string()> lookUp;
    std::string expected;
};

boost::uuids::uuid Guid(const char* text) { return UuidFromString(text); }

class AuditNameTablesTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(AuditNameTablesTest, NamesTheKeyOrFallsBackToItsText) {
    EXPECT_EQ(GetParam().lookUp(), GetParam().expected);
}

using namespace flauditlog;

INSTANTIATE_TEST_SUITE_P(
    Tables, AuditNameTablesTest,
    ::testing::Values(
        Lookup{"SessionCategory",
               [] { return AuditEventCategoryToString(Guid("f7fc15ee-63e4-4714-ad82-d50b923782ad")); },
               "Session"},
        Lookup{"GroupManagementCategory",
               [] { return AuditEventCategoryToString(Guid("33892e94-a45b-11e8-98d0-529269fb1459")); },
               "GroupManagement"},
        Lookup{"UnknownCategory",
               [] { return AuditEventCategoryToString(Guid("00112233-4455-6677-8899-AABBCCDDEEFF")); },
               "00112233-4455-6677-8899-aabbccddeeff"},
        Lookup{"StartedSessionEvent",
               [] { return AuditEventTypeToString(Guid("ad3727e6-4c2c-46ec-b5e9-a21533416f36")); },
               "StartedSession"},
        Lookup{"GroupSharedEvent",
               [] { return AuditEventTypeToString(Guid("6c11086e-a608-11e8-98d0-529269fb1459")); },
               "GroupShared"},
        Lookup{"UnknownEventIsItsText", [] { return AuditEventTypeToString(boost::uuids::uuid{}); },
               "00000000-0000-0000-0000-000000000000"},
        Lookup{"DetailKey45", [] { return AuditDetailKeyToString(45); },
               "ModifyLogPermission permissiongedConnections"},
        Lookup{"DetailKey36IsAGap", [] { return AuditDetailKeyToString(36); }, "36"},
        Lookup{"DetailKey1112", [] { return AuditDetailKeyToString(1112); },
               "SettingLocalBlackScreenAndInput"},
        Lookup{"DetailKey1113", [] { return AuditDetailKeyToString(1113); }, "1113"},
        Lookup{"DetailKey2053", [] { return AuditDetailKeyToString(2053); }, "ScriptTokenGroupPermissions"},
        Lookup{"PropertyCategory17", [] { return AuditPropertyNameToString(17); }, "SessionRecordingDir"},
        Lookup{"PropertyType271", [] { return AuditPropertyTypeToString(271); },
               "RemoteSettingMeetingInteractionDefaults_Type"},
        Lookup{"PropertyType515", [] { return AuditPropertyTypeToString(515); },
               "ScriptTokenConnectionsPermissions"},
        Lookup{"PropertyType16", [] { return AuditPropertyTypeToString(16); }, "16"},
        Lookup{"Permission2", [] { return AuditPermissionToString(2); }, "Denied"},
        Lookup{"Permission3", [] { return AuditPermissionToString(3); }, "3"},
        Lookup{"PermissionLargest", [] { return AuditPermissionToString(4294967295u); }, "4294967295"},
        Lookup{"SessionType5", [] { return AuditSessionTypeToString(5); }, "Vpn"},
        Lookup{"FileTransferType4", [] { return AuditFileTransferTypeToString(4); }, "Cloud"},
        Lookup{"FileTransferType5", [] { return AuditFileTransferTypeToString(5); }, "5"}),
    [](const ::testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

TEST(AuditDetailKeyToStringTest, TheGapFrom50To74IsNamedByNumber) {
    for (uint32_t key = 50; key <= 74; ++key) EXPECT_EQ(AuditDetailKeyToString(key), std::to_string(key));
    EXPECT_EQ(AuditDetailKeyToString(49), "DisableLocalInput");
    EXPECT_EQ(AuditDetailKeyToString(75), "CustomHostDefaultAssignee");
}

}  // namespace
