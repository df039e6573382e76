#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AccessControlFixture.h"
#include "Application/AccessControl/AccessControlWrapper.h"
#include "Application/AccessControl/MeetingAccessControlWrapper.h"
#include "Core/Settings/AccessControl/ClientAccessControl.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"

namespace {

using flapplication::AccessControlWrapper;
using flapplication::MeetingAccessControlWrapper;
using flclientbase::RCAccessControl;
using flsettings::SettingValue;

// Counts what each observable key of a wrapper was told.
class Observer {
public:
    explicit Observer(flapplication::FLAccessControlViewModel& model) {
        for (const char* key :
             {"accessControlType", "fileTransferAccess", "remoteControlAccess", "disableRemoteInputAccess",
              "changeDirectionAccess", "controlRemoteFLAccess", "allowVPNAccess",
              "allowPartnerViewDesktopAccess", "shareMyFilesAccess", "shareFilesWithMeAccess",
              "printOnMyPrinterAccess", "printOnRemotePrinterAccess", "executeScriptsAccess"}) {
            auto* property = model.integerProperty(key);
            EXPECT_NE(property, nullptr) << key;
            if (property)
                m_connections.push_back(
                    property->Connect([this, key](int64_t, int64_t) { ++told[key]; }, false));
        }
        for (const char* key : {"disableRemoteInputAtStart", "custom"}) {
            auto* property = model.boolProperty(key);
            EXPECT_NE(property, nullptr) << key;
            if (property)
                m_boolConnections.push_back(
                    property->Connect([this, key](bool, bool) { ++told[key]; }, false));
        }
    }

    std::map<std::string, int> told;

private:
    std::vector<boost::signals2::scoped_connection> m_connections;
    std::vector<boost::signals2::scoped_connection> m_boolConnections;
};

// A custom record with the given file-transfer and partner-view rights, every other right allowed
// (SwitchSides has no stored key and comes back from the settings as 0).
RCAccessControl CustomRecord(int32_t fileTransfer, int32_t partnerView) {
    RCAccessControl record(RCAccessControl::TypeCustom);
    record.SetRemoteControl(0);
    record.SetSwitchSides(0);
    record.SetAllowDisableRemoteInput(0);
    record.SetControlRemoteFL(0);
    record.SetAllowVPN(0);
    record.SetShareMyFiles(0);
    record.SetShareFilesWithMe(0);
    record.SetPrintOnMyPrinters(0);
    record.SetPrintOnRemotePrinters(0);
    record.SetExecuteScripts(0);
    record.SetFileTransfer(fileTransfer);
    record.SetAllowPartnerViewDesktop(partnerView);
    return record;
}

class AccessControlWrapperTest : public fltest::AccessControlFixture {};

TEST_F(AccessControlWrapperTest, StartsAsFullAccessWithTheKindsKeys) {
    const AccessControlWrapper client(AccessControlWrapper::KindClient);
    const AccessControlWrapper server(AccessControlWrapper::KindServer);
    const AccessControlWrapper other(2);
    EXPECT_EQ(client.accessControlType(), 0);
    EXPECT_EQ(client.fileTransferAccess(), 0);
    EXPECT_FALSE(client.isServer());
    EXPECT_TRUE(server.isServer());
    EXPECT_FALSE(other.isServer());
    EXPECT_EQ(client.keysAffectingEnforced(),
              std::vector<std::wstring>{L"AccessControl\\AC_Client_AccessControlType"});
    EXPECT_EQ(server.keysAffectingEnforced(),
              std::vector<std::wstring>{L"AccessControl\\AC_Server_AccessControlType"});
    EXPECT_TRUE(other.keysAffectingEnforced().empty());
    EXPECT_EQ(other.keysAffectingEquality(), std::vector<std::string>{"accessControlType"});
    EXPECT_EQ(AccessControlWrapper::keyPathsForValuesAffectingValueForKey("custom"),
              std::vector<std::string_view>{"accessControlType"});
    EXPECT_EQ(AccessControlWrapper::keyPathsForValuesAffectingValueForKey("disableRemoteInputAtStart"),
              std::vector<std::string_view>{"accessControl"});
    EXPECT_TRUE(AccessControlWrapper::keyPathsForValuesAffectingValueForKey("server").empty());
}

TEST_F(AccessControlWrapperTest, DescriptionNamesTheTypeAndEveryRightAndAnAbsentExecuteScripts) {
    RCAccessControl record(RCAccessControl::TypeCustom);
    record.SetFileTransfer(0);
    record.SetRemoteControl(1);
    record.SetExecuteScripts(std::nullopt);
    record.SetAccessControlType(RCAccessControl::TypeFullAccess);

    AccessControlWrapper wrapper(AccessControlWrapper::KindServer);
    wrapper.setAccessControl(record);
    EXPECT_EQ(wrapper.executeScriptsAccess(), 2);

    const std::wstring description = wrapper.description();
    EXPECT_EQ(description.rfind(L"<AccessControlWrapper: ", 0), 0u) << description;
    const std::wstring expectedLines =
        L">\ntype: Full Access"
        L"\nfileTransferString: Allowed"
        L"\nremoteControlString: After confirmation"
        L"\ndisableRemoteInputString: Denied"
        L"\nchangeDirectionString: Denied"
        L"\ncontrolRemoteFLString: Denied"
        L"\nallowVPNString: Denied"
        L"\nallowPartnerViewDesktopString: Denied"
        L"\nshareMyFilesString: Denied"
        L"\nshareFilesWithMeString: Denied"
        L"\nprintOnMyPrinterString: Denied"
        L"\nprintOnRemotePrinterString: Denied"
        L"\nexecuteScriptsString: Not Supported";
    ASSERT_GE(description.size(), expectedLines.size());
    EXPECT_EQ(description.substr(description.size() - expectedLines.size()), expectedLines);
}

TEST_F(AccessControlWrapperTest, RightsChangeOnlyUnderTheCustomTypeLoadedFromTheSidesSettings) {
    const flshared::AccessControlKeys& keys = flshared::ServerAccessControlKeys();
    machine->SetValueByLogic(keys.fileTransfer, SettingValue(int32_t{2}));
    machine->SetValueByLogic(keys.remoteControl, SettingValue(int32_t{0}));
    // The client side's custom rights must not be the ones loaded.
    machine->SetValueByLogic(flshared::ClientAccessControlKeys().remoteControl, SettingValue(int32_t{2}));

    AccessControlWrapper wrapper(AccessControlWrapper::KindServer);
    wrapper.setFileTransferAccess(2);
    EXPECT_EQ(wrapper.fileTransferAccess(), 0);
    wrapper.setExecuteScriptsAccess(0);
    EXPECT_EQ(wrapper.executeScriptsAccess(), 1);
    // The flag is writable under any type.
    wrapper.setDisableRemoteInputAtStart(true);
    EXPECT_TRUE(wrapper.disableRemoteInputAtStart());

    wrapper.setAccessControlType(3);
    EXPECT_TRUE(wrapper.custom());
    EXPECT_EQ(wrapper.accessControlType(), 3);
    EXPECT_EQ(wrapper.fileTransferAccess(), 2);
    EXPECT_EQ(wrapper.remoteControlAccess(), 0);
    EXPECT_EQ(wrapper.allowVPNAccess(), 1);  // the server side's registered custom default
    wrapper.setFileTransferAccess(0);
    wrapper.setExecuteScriptsAccess(5);
    EXPECT_EQ(wrapper.fileTransferAccess(), 0);
    EXPECT_EQ(wrapper.executeScriptsAccess(), 1);
    // Nothing is written before a push.
    EXPECT_EQ(machine->GetInt(keys.fileTransfer), 2);

    for (const int64_t invalid : {int64_t{11}, int64_t{-1}, int64_t{1000}}) {
        wrapper.setAccessControlType(invalid);
        EXPECT_EQ(wrapper.accessControlType(), 3) << invalid;
        EXPECT_EQ(wrapper.fileTransferAccess(), 0) << invalid;
    }

    wrapper.setAccessControlType(10);
    EXPECT_FALSE(wrapper.custom());
    EXPECT_EQ(wrapper.accessControlType(), 10);
    EXPECT_EQ(wrapper.fileTransferAccess(), 2);
    EXPECT_FALSE(wrapper.disableRemoteInputAtStart());
}

TEST_F(AccessControlWrapperTest, ARecordChangeTellsEveryDependentOnceAndASetterOnlyItsOwnProperty) {
    AccessControlWrapper wrapper(AccessControlWrapper::KindServer);
    Observer observer(wrapper);

    wrapper.setAccessControlType(3);
    EXPECT_EQ(observer.told.size(), 15u);
    for (const auto& [key, count] : observer.told) EXPECT_EQ(count, 1) << key;
    EXPECT_TRUE(wrapper.boolProperty("custom")->Get());
    EXPECT_EQ(wrapper.integerProperty("accessControlType")->Get(), 3);

    observer.told.clear();
    wrapper.setFileTransferAccess(2);
    wrapper.setDisableRemoteInputAtStart(true);
    EXPECT_EQ(observer.told,
              (std::map<std::string, int>{{"fileTransferAccess", 1}, {"disableRemoteInputAtStart", 1}}));
    EXPECT_EQ(wrapper.integerProperty("fileTransferAccess")->Get(), 2);

    observer.told.clear();
    wrapper.setAccessControlType(42);
    EXPECT_TRUE(observer.told.empty());
    EXPECT_EQ(wrapper.integerProperty("server"), nullptr);
    EXPECT_EQ(wrapper.boolProperty("fileTransferAccess"), nullptr);
}

TEST_F(AccessControlWrapperTest, PushStoresTheRulesAndWhetherIncomingConnectionsAreAccepted) {
    struct Case {
        int32_t fileTransfer;
        int32_t partnerView;
        bool accept;
    };
    for (const Case& c : {Case{2, 2, false}, Case{0, 2, true}, Case{2, 1, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.fileTransfer << "/" << c.partnerView);
        ASSERT_TRUE(flsettings::flUserDefaults()->setBool(!c.accept, kAcceptIncoming));
        AccessControlWrapper wrapper(AccessControlWrapper::KindServer);
        wrapper.setAccessControl(CustomRecord(c.fileTransfer, c.partnerView));
        wrapper.pushAccessControls();

        EXPECT_EQ(machine->GetBool(kAcceptIncoming), c.accept);
        const flshared::AccessControlKeys& keys = flshared::ServerAccessControlKeys();
        EXPECT_EQ(machine->GetInt(keys.accessControlType), 3);
        EXPECT_EQ(machine->GetInt(keys.fileTransfer), c.fileTransfer);
        EXPECT_EQ(machine->GetInt(keys.allowPartnerViewDesktop), c.partnerView);
        EXPECT_FALSE(outgoing->GetBool(kAllowOutgoing));
    }
}

TEST_F(AccessControlWrapperTest, ClientPushWritesTheOutgoingConnectionDefaultAndTheClientSide) {
    machine->SetValueByLogic(kAcceptIncoming, SettingValue(true));
    AccessControlWrapper wrapper(AccessControlWrapper::KindClient);
    wrapper.setAccessControl(CustomRecord(0, 2));
    wrapper.pushAccessControls();
    EXPECT_TRUE(outgoing->GetBool(kAllowOutgoing));
    EXPECT_EQ(machine->GetInt(flshared::ClientAccessControlKeys().accessControlType), 3);
    EXPECT_EQ(machine->GetInt(flshared::ServerAccessControlKeys().accessControlType), 1);

    wrapper.setAccessControl(CustomRecord(2, 2));
    wrapper.pushAccessControls();
    EXPECT_FALSE(outgoing->GetBool(kAllowOutgoing));
    EXPECT_TRUE(machine->GetBool(kAcceptIncoming));
}

TEST_F(AccessControlWrapperTest, AnotherKindUsesTheServerSideAndWritesNoConnectionDefault) {
    machine->SetValueByLogic(flshared::ServerAccessControlKeys().accessControlType, SettingValue(int32_t{5}));
    machine->SetValueByLogic(kAcceptIncoming, SettingValue(true));
    outgoing->SetValueByLogic(kAllowOutgoing, SettingValue(true));

    AccessControlWrapper wrapper(2);
    wrapper.pullAccessControls();
    EXPECT_EQ(wrapper.accessControlType(), 5);

    // Deny access: a server push would write false.
    wrapper.setAccessControlType(10);
    wrapper.pushAccessControls();
    EXPECT_EQ(machine->GetInt(flshared::ServerAccessControlKeys().accessControlType), 10);
    EXPECT_EQ(machine->GetInt(flshared::ClientAccessControlKeys().accessControlType), 0);
    EXPECT_TRUE(machine->GetBool(kAcceptIncoming));
    EXPECT_TRUE(outgoing->GetBool(kAllowOutgoing));
}

TEST_F(AccessControlWrapperTest, PullAfterAnotherWrapperPushedGivesItsRulesAndTellsObserversOnce) {
    AccessControlWrapper writer(AccessControlWrapper::KindServer);
    RCAccessControl record = CustomRecord(2, 1);
    record.SetDisableRemoteInputAtStart(true);
    writer.setAccessControl(record);
    writer.pushAccessControls();

    AccessControlWrapper reader(AccessControlWrapper::KindServer);
    EXPECT_FALSE(reader.isEqualToAccessControl(&writer));
    Observer observer(reader);
    reader.pullAccessControls();
    EXPECT_TRUE(reader.isEqualToAccessControl(&writer));
    EXPECT_TRUE(reader.custom());
    EXPECT_TRUE(reader.disableRemoteInputAtStart());
    EXPECT_EQ(observer.told["fileTransferAccess"], 1);
    EXPECT_EQ(observer.told["custom"], 1);
    EXPECT_EQ(reader.integerProperty("fileTransferAccess")->Get(), 2);

    // The client side was not written: its default (type 0) comes back.
    AccessControlWrapper client(AccessControlWrapper::KindClient);
    client.pullAccessControls();
    EXPECT_EQ(client.accessControlType(), 0);
}

TEST_F(AccessControlWrapperTest, WithoutSettingsPullGivesTheUndefinedTypeAndPushStoresNothing) {
    flnetwork::ResetMachineSettingsForTests();
    flshared::ResetUserSettingsForTests();
    AccessControlWrapper wrapper(AccessControlWrapper::KindServer);
    wrapper.pullAccessControls();
    EXPECT_EQ(wrapper.accessControlType(), 9);
    wrapper.setAccessControlType(3);
    EXPECT_EQ(wrapper.accessControlType(), 9);
    wrapper.pushAccessControls();
    EXPECT_EQ(machine->GetInt(flshared::ServerAccessControlKeys().accessControlType), 1);
}

TEST_F(AccessControlWrapperTest, EqualityIgnoresTypeAndSessionRecordingButNotRightsOrTheFlag) {
    RCAccessControl base = CustomRecord(0, 1);
    RCAccessControl otherType = base;
    otherType.SetAccessControlType(5);
    otherType.SetSessionRecording(1);
    RCAccessControl otherFlag = base;
    otherFlag.SetDisableRemoteInputAtStart(true);
    RCAccessControl otherRight = base;
    otherRight.SetShareMyFiles(2);

    AccessControlWrapper a(AccessControlWrapper::KindServer);
    AccessControlWrapper b(AccessControlWrapper::KindClient);
    a.setAccessControl(base);
    b.setAccessControl(otherType);
    EXPECT_TRUE(a.isEqualToAccessControl(&b));
    b.setAccessControl(otherFlag);
    EXPECT_FALSE(a.isEqualToAccessControl(&b));
    b.setAccessControl(otherRight);
    EXPECT_FALSE(a.isEqualToAccessControl(&b));
    EXPECT_FALSE(a.isEqualToAccessControl(nullptr));

    MeetingAccessControlWrapper meeting;
    EXPECT_FALSE(a.isEqualToAccessControl(&meeting));
    EXPECT_FALSE(meeting.isEqualToAccessControl(&a));
}

TEST_F(AccessControlWrapperTest, ApplyingValuesCopiesFromTheSameClassOnly) {
    AccessControlWrapper source(AccessControlWrapper::KindClient);
    source.setAccessControl(CustomRecord(2, 2));
    AccessControlWrapper target(AccessControlWrapper::KindServer);
    Observer observer(target);

    MeetingAccessControlWrapper meeting;
    target.applyValuesFromAccessControl(&meeting);
    target.applyValuesFromAccessControl(nullptr);
    EXPECT_EQ(target.accessControlType(), 0);
    EXPECT_TRUE(observer.told.empty());

    target.applyValuesFromAccessControl(&source);
    EXPECT_TRUE(target.isEqualToAccessControl(&source));
    EXPECT_EQ(target.accessControlType(), 3);
    EXPECT_EQ(observer.told["accessControlType"], 1);
    // A copy: later edits of the source stay there.
    source.setFileTransferAccess(0);
    EXPECT_EQ(target.fileTransferAccess(), 2);
    EXPECT_EQ(target.accessControlKind(), AccessControlWrapper::KindServer);

    // Applying from itself keeps the rules.
    target.applyValuesFromAccessControl(&target);
    EXPECT_EQ(target.fileTransferAccess(), 2);
}

TEST_F(AccessControlWrapperTest, CopyAndContainerSwaps) {
    AccessControlWrapper wrapper(AccessControlWrapper::KindClient);
    wrapper.setAccessControl(CustomRecord(1, 1));

    const auto copy = std::dynamic_pointer_cast<AccessControlWrapper>(wrapper.copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->accessControlKind(), AccessControlWrapper::KindClient);
    EXPECT_EQ(copy->accessControlType(), 3);
    EXPECT_NE(copy->accessControl(), wrapper.accessControl());
    wrapper.setFileTransferAccess(0);
    EXPECT_EQ(copy->fileTransferAccess(), 1);

    // A container shares its record: writes through the pointer show in both wrappers.
    AccessControlWrapper sharing(AccessControlWrapper::KindClient);
    Observer observer(sharing);
    sharing.setWrappedAccessControl(wrapper.wrappedAccessControl());
    EXPECT_EQ(sharing.accessControl(), wrapper.accessControl());
    EXPECT_EQ(observer.told["fileTransferAccess"], 1);
    wrapper.accessControl()->SetFileTransfer(2);
    EXPECT_EQ(sharing.fileTransferAccess(), 2);

    // setAccessControl swaps in a new record; the other wrapper keeps the old one.
    sharing.setAccessControl(RCAccessControl(1));
    EXPECT_NE(sharing.accessControl(), wrapper.accessControl());
    EXPECT_EQ(wrapper.fileTransferAccess(), 2);

    sharing.setWrappedAccessControl(flclientbase::SharedPointerContainer());
    ASSERT_NE(sharing.accessControl(), nullptr);
    EXPECT_EQ(sharing.accessControlType(), 1);
}

}  // namespace
