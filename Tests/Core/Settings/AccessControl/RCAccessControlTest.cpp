#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flclientbase::RCAccessControl;

// The rights of a record in a fixed order, for comparing whole records at once.
struct Rights {
    int32_t remoteControl, fileTransfer, allowDisableRemoteInput, switchSides, controlRemoteFL, allowVPN,
        allowPartnerViewDesktop, shareMyFiles, shareFilesWithMe, printOnMyPrinters, printOnRemotePrinters,
        sessionRecording;
    std::optional<int32_t> executeScripts;
    bool operator==(const Rights&) const = default;
};

Rights RightsOf(const RCAccessControl& record) {
    return {record.GetRemoteControl(),           record.GetFileTransfer(),
            record.GetAllowDisableRemoteInput(), record.GetSwitchSides(),
            record.GetControlRemoteFL(),         record.GetAllowVPN(),
            record.GetAllowPartnerViewDesktop(), record.GetShareMyFiles(),
            record.GetShareFilesWithMe(),        record.GetPrintOnMyPrinters(),
            record.GetPrintOnRemotePrinters(),   record.GetSessionRecording(),
            record.GetExecuteScripts()};
}

void PrintTo(const Rights& r, std::ostream* out) {
    *out << "RC=" << r.remoteControl << " FT=" << r.fileTransfer << " ADRI=" << r.allowDisableRemoteInput
         << " SS=" << r.switchSides << " CRFL=" << r.controlRemoteFL << " VPN=" << r.allowVPN
         << " APVD=" << r.allowPartnerViewDesktop << " SMF=" << r.shareMyFiles
         << " SFWM=" << r.shareFilesWithMe << " PoMP=" << r.printOnMyPrinters
         << " PoRP=" << r.printOnRemotePrinters << " SR=" << r.sessionRecording
         << " ES=" << (r.executeScripts ? std::to_string(*r.executeScripts) : "absent");
}

class RCAccessControlTest : public fltest::CoreRuntime {};

struct TypeRow {
    uint32_t type;
    Rights rights;
};

TEST_F(RCAccessControlTest, EachTypeHasItsDefaultRights) {
    //                       RC FT AD SS CR VP VD SM SW PM PR SR ES
    const TypeRow rows[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},  {1, {1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1}},
        {2, {2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 0, 2}},  {3, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2}},
        {4, {1, 2, 0, 1, 2, 2, 0, 2, 2, 2, 2, 0, 2}},  {5, {2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2}},
        {6, {2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2}},  {7, {2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 0, 2}},
        {8, {2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 0, 2}},  {9, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2}},
        {10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const RCAccessControl record(row.type);
        EXPECT_EQ(record.GetAccessControlType(), row.type);
        EXPECT_EQ(RightsOf(record), row.rights);
        EXPECT_FALSE(record.GetCustomFlag());
    }
}

TEST_F(RCAccessControlTest, DefaultMadeRecordIsTypeZeroWithEveryRightDenied) {
    const RCAccessControl record;
    EXPECT_EQ(record.GetAccessControlType(), 0u);
    EXPECT_EQ(RightsOf(record), (Rights{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2}));
    EXPECT_FALSE(record.GetCustomFlag());
    EXPECT_EQ(sizeof(RCAccessControl), 64u);
}

TEST_F(RCAccessControlTest, SettersActOnlyOnCustomTypeButTheFlagAlways) {
    RCAccessControl confirmAll(1);
    confirmAll.SetFileTransfer(0);
    confirmAll.SetExecuteScripts(std::nullopt);
    confirmAll.SetDisableRemoteInputAtStart(true);
    EXPECT_EQ(confirmAll.GetFileTransfer(), 1);
    EXPECT_EQ(confirmAll.GetExecuteScripts(), 1);
    EXPECT_TRUE(confirmAll.GetCustomFlag());

    RCAccessControl custom(3);
    custom.SetFileTransfer(0);
    custom.SetShareMyFiles(1);
    custom.SetExecuteScripts(std::nullopt);
    EXPECT_EQ(custom.GetFileTransfer(), 0);
    EXPECT_EQ(custom.GetShareMyFiles(), 1);
    EXPECT_FALSE(custom.GetExecuteScripts().has_value());
}

TEST_F(RCAccessControlTest, SetAccessBySubjectCode) {
    fltest::LogCapture log;
    RCAccessControl confirmAll(1);
    confirmAll.setAccess(RCAccessControl::SubjectSessionRecording, 1);
    confirmAll.setAccess(RCAccessControl::SubjectRemoteControl, 0);
    EXPECT_EQ(confirmAll.GetSessionRecording(), 1);
    EXPECT_EQ(confirmAll.GetRemoteControl(), 1);

    RCAccessControl custom(3);
    const Rights before = RightsOf(custom);
    custom.setAccess(15, 0);
    custom.setAccess(RCAccessControl::SubjectPresenterHandover, 0);
    custom.setAccess(RCAccessControl::SubjectChangeDirectionAskNetworkOnly, 0);
    EXPECT_EQ(RightsOf(custom), before);
    EXPECT_TRUE(log.Contains(300, L"RCAccessControl::setAccess: Unknown WhatAccess 15"));

    custom.setAccess(RCAccessControl::SubjectPrintOnMyPrinters, 0);
    custom.setAccess(RCAccessControl::SubjectExecuteScripts, 1);
    EXPECT_EQ(custom.GetPrintOnMyPrinters(), 0);
    EXPECT_EQ(custom.GetPrintOnRemotePrinters(), 2);
    EXPECT_EQ(custom.GetExecuteScripts(), 1);
}

TEST_F(RCAccessControlTest, GetAccessAnswersDeniedForUnstoredAndUnknownSubjects) {
    fltest::LogCapture log;
    const RCAccessControl fullAccess(0);
    EXPECT_EQ(fullAccess.getAccess(RCAccessControl::SubjectPresenterHandover), 2);
    EXPECT_EQ(fullAccess.getAccess(RCAccessControl::SubjectChangeDirectionAskNetworkOnly), 2);
    EXPECT_EQ(fullAccess.getAccess(15), 2);
    EXPECT_TRUE(log.Contains(300, L"RCAccessControl::setAccess: Unknown WhatAccess 15"));
    EXPECT_EQ(fullAccess.getAccess(RCAccessControl::SubjectFileTransfer), 0);
    EXPECT_EQ(fullAccess.getAccess(RCAccessControl::SubjectExecuteScripts), 1);

    RCAccessControl noScripts(3);
    noScripts.SetExecuteScripts(std::nullopt);
    EXPECT_EQ(noScripts.getAccess(RCAccessControl::SubjectExecuteScripts), 2);
}

TEST_F(RCAccessControlTest, EqualityIgnoresTypeAndSessionRecording) {
    RCAccessControl custom(3);
    RCAccessControl deny(10);
    EXPECT_EQ(custom, deny);

    custom.SetSessionRecording(1);
    EXPECT_EQ(custom, deny);

    custom.SetDisableRemoteInputAtStart(true);
    EXPECT_NE(custom, deny);
    custom.SetDisableRemoteInputAtStart(false);

    // ExecuteScripts counts only when both hold it.
    custom.SetExecuteScripts(std::nullopt);
    RCAccessControl otherScripts(3);
    otherScripts.SetExecuteScripts(0);
    EXPECT_EQ(custom, otherScripts);
    custom.SetExecuteScripts(1);
    EXPECT_NE(custom, otherScripts);

    RCAccessControl oneRight(3);
    oneRight.SetPrintOnRemotePrinters(1);
    EXPECT_NE(oneRight, RCAccessControl(3));
}

TEST_F(RCAccessControlTest, MergeTakesTheMoreRestrictiveValue) {
    RCAccessControl local(3);
    local.SetFileTransfer(0);
    local.SetRemoteControl(0);
    local.SetDisableRemoteInputAtStart(true);
    RCAccessControl partner(0);
    partner.SetAccessControlType(3);
    partner.SetFileTransfer(2);
    partner.SetRemoteControl(1);

    const auto merged = RCAccessControl::Merge(local, partner);
    EXPECT_EQ(merged.GetAccessControlType(), 3u);
    EXPECT_EQ(merged.GetFileTransfer(), 2);
    EXPECT_EQ(merged.GetRemoteControl(), 1);
    EXPECT_EQ(merged.GetAllowVPN(), 2);
    EXPECT_FALSE(merged.GetCustomFlag());

    // ExecuteScripts follows the partner.
    RCAccessControl localWithout(3);
    localWithout.SetExecuteScripts(std::nullopt);
    RCAccessControl partnerOne(3);
    partnerOne.SetExecuteScripts(1);
    EXPECT_EQ(RCAccessControl::Merge(localWithout, partnerOne).GetExecuteScripts(), 2);
    RCAccessControl partnerWithout(3);
    partnerWithout.SetExecuteScripts(std::nullopt);
    EXPECT_FALSE(RCAccessControl::Merge(RCAccessControl(0), partnerWithout).GetExecuteScripts().has_value());
    EXPECT_EQ(RCAccessControl::Merge(RCAccessControl(0), RCAccessControl(1)).GetExecuteScripts(), 1);
}

TEST_F(RCAccessControlTest, TextFormNamesEveryValue) {
    const std::wstring fullAccess = RCAccessControl(0).ToString();
    EXPECT_EQ(fullAccess.rfind(L"RCAccessControl: RemoteControl='Allowed', FileTransfer='Allowed'", 0), 0u)
        << flstd::WideToUtf8(fullAccess);
    EXPECT_NE(fullAccess.find(L"SessionRecording='Allowed', ExecuteScripts='After confirmation'"),
              std::wstring::npos);

    RCAccessControl noScripts(3);
    noScripts.SetExecuteScripts(std::nullopt);
    noScripts.SetSessionRecording(7);
    const std::wstring text = noScripts.ToString();
    const std::wstring tail = L"SessionRecording='Invalid access value', ExecuteScripts='Not Supported'";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << flstd::WideToUtf8(text);
}

TEST_F(RCAccessControlTest, CommandRoundTripKeepsTypeAndRights) {
    RCAccessControl custom(3);
    custom.SetFileTransfer(0);
    custom.SetShareMyFiles(1);
    custom.SetPrintOnMyPrinters(0);
    custom.SetSessionRecording(1);
    flhelper::BCommand command(23);
    RCAccessControl::WriteToBCommand(custom, command);

    EXPECT_EQ(command.GetParamUInt32Optional(0), 3u);
    EXPECT_EQ(command.GetParamUInt32Optional(1), 0u);   // file transfer
    EXPECT_EQ(command.GetParamUInt32Optional(8), 1u);   // share my files
    EXPECT_EQ(command.GetParamUInt32Optional(10), 0u);  // print on my printers
    EXPECT_EQ(command.GetParamUInt32Optional(12), 1u);  // session recording

    RCAccessControl read(0);
    EXPECT_EQ(RCAccessControl::ReadFromBCommand(read, command), 3u);
    EXPECT_EQ(read.GetAccessControlType(), 3u);
    EXPECT_EQ(RightsOf(read), RightsOf(custom));
}

TEST_F(RCAccessControlTest, CommandWritesAbsentExecuteScriptsAsDeniedAndReadsMissingAsAbsent) {
    fltest::LogCapture log;
    RCAccessControl custom(3);
    custom.SetExecuteScripts(std::nullopt);
    flhelper::BCommand command(23);
    RCAccessControl::WriteToBCommand(custom, command);
    EXPECT_EQ(command.GetParamUInt32Optional(13), 2u);

    command.RemoveParam(13);
    command.RemoveParam(2);
    RCAccessControl read(0);
    EXPECT_EQ(RCAccessControl::ReadFromBCommand(read, command), 3u);
    EXPECT_FALSE(read.GetExecuteScripts().has_value());
    EXPECT_EQ(read.GetRemoteControl(), 0);  // kept from the record read into
    EXPECT_TRUE(log.Contains(70, L"RCAccessControl::TryGetAccessParameterFromBCommand: No data for 13"));
    EXPECT_TRUE(log.Contains(70, L"RCAccessControl::TryGetAccessParameterFromBCommand: No data for 2"));
}

TEST_F(RCAccessControlTest, CommandOfPresetTypeGivesItsDefaultsWithSessionRecording) {
    flhelper::BCommand command(23);
    command.AddParamUInt32(0, 1);
    command.AddParamInt32(1, 0);   // ignored: type 1 fixes the rights
    command.AddParamInt32(12, 1);  // session recording is always taken
    RCAccessControl read(0);
    EXPECT_EQ(RCAccessControl::ReadFromBCommand(read, command), 1u);
    RCAccessControl expected(1);
    expected.SetSessionRecording(1);
    EXPECT_EQ(RightsOf(read), RightsOf(expected));
    EXPECT_EQ(read.GetAccessControlType(), 1u);
}

TEST_F(RCAccessControlTest, CommandWithoutTypeLeavesTheRecord) {
    flhelper::BCommand command(23);
    command.AddParamInt32(1, 0);
    RCAccessControl read(4);
    EXPECT_EQ(RCAccessControl::ReadFromBCommand(read, command), 9u);
    EXPECT_EQ(read.GetAccessControlType(), 4u);
    EXPECT_EQ(RightsOf(read), RightsOf(RCAccessControl(4)));
}

TEST_F(RCAccessControlTest, ParameterTableWithoutASubjectSkipsItAndLogs) {
    fltest::LogCapture log;
    RCAccessControl::ParameterTable table = RCAccessControl::StandardParameterTable();
    table.erase(RCAccessControl::SubjectAllowVPN);
    flhelper::BCommand command(23);
    RCAccessControl::WriteToBCommand(RCAccessControl(0), command, table);
    EXPECT_FALSE(command.HasParam(6));
    EXPECT_TRUE(command.HasParam(5));
    EXPECT_TRUE(log.Contains(300, L"RCAccessControl::TryGetParameterID: Unknown accessControlWhat 5"));
}

}  // namespace
