#include <gtest/gtest.h>

#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Network/HubFixture.h"
#include "Core/Management/ClientBase/ProductCode.h"
#include "Core/Settings/MachineSettings/MachineSettingsAdapter.h"

namespace {

using fltest::HubTestPeer;

// The initialisation handler with machine settings to hand over.
class SettingsInitConnection : public fltest::CountingInitConnection {
public:
    static std::shared_ptr<SettingsInitConnection> Create(
        std::shared_ptr<flnetwork::MachineSettingsAdapter> machineSettings,
        std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub,
        std::shared_ptr<flnetwork::IProcessConnectionRegistrar> registrar, flversion::BuildVersion version) {
        std::shared_ptr<SettingsInitConnection> handler(new SettingsInitConnection(
            std::move(machineSettings), std::move(hub), std::move(registrar), nullptr, std::move(version)));
        handler->RegisterWithHub();
        return handler;
    }

protected:
    using CountingInitConnection::CountingInitConnection;
};

class IpcInitConnectionTest : public fltest::HubFixture {
protected:
    // A peer that authenticated and sent this Control_InitIPC; the hub's answer (type 2 or 22) or nothing.
    std::optional<flhelper::BCommand> Introduce(const flhelper::BCommand& initIpc,
                                                HubTestPeer** out = nullptr) {
        HubTestPeer& peer = NewPeer();
        if (out != nullptr) *out = &peer;
        EXPECT_TRUE(peer.Authenticate(secrets));
        peer.Send(initIpc);
        EXPECT_TRUE(peer.Sync());
        for (const auto& command : peer.Received()) {
            if (command.GetCommandClass() == 1 &&
                (command.GetCommandType() == 2 || command.GetCommandType() == 22)) {
                return command;
            }
        }
        return std::nullopt;
    }
};

TEST_F(IpcInitConnectionTest, VersionTextsMustEqualTheServicesVersion) {
    struct Row {
        uint32_t processType;
        std::wstring major, minor, build;
        std::optional<int32_t> apiVersion;
        uint8_t answerType;
        uint32_t reason;
        std::wstring reasonText;
    };
    const std::vector<Row> rows = {
        {2, L"15", L"8", L"3", std::nullopt, 2, 0, L""},
        {2, L"15", L"8", L"03", std::nullopt, 22, 8, L"IncompatibleVersion"},
        {2, L"15", L"", L"3", std::nullopt, 22, 8, L"IncompatibleVersion"},
        {4, L"15", L"9", L"3", std::nullopt, 22, 8, L"IncompatibleVersion"},
        {16, L"1", L"0", L"0", 1, 22, 9, L"ExternalAPITooNew"},
        {16, L"15", L"8", L"3", 3, 22, 9, L"ExternalAPITooNew"},
        {16, L"", L"", L"", std::nullopt, 22, 9, L"ExternalAPITooNew"},
        {16, L"1", L"0", L"0", 2, 2, 0, L""},  // no version check for the external API
    };
    int32_t pid = 200;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.processType << " " << row.major.size() << row.minor.size()
                                        << row.build.size() << " " << row.apiVersion.value_or(-1));
        flhelper::BCommand initIpc =
            HubTestPeer::InitCommand(row.processType, ++pid, 7, row.major, row.minor, row.build);
        if (row.apiVersion) initIpc.AddParamInt32(8, *row.apiVersion);
        const auto answer = Introduce(initIpc);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->GetCommandType(), row.answerType);
        if (row.answerType == 22) {
            EXPECT_EQ(answer->GetParamUInt32(1).second, row.reason);
            EXPECT_EQ(answer->GetParamString(7).second, row.reasonText);
            EXPECT_EQ(answer->GetParamUInt32(2).second, 1u);
            EXPECT_EQ(answer->GetParamUInt32(6).second, 2u);
            EXPECT_EQ(answer->GetParamString(3).second, L"15");
            EXPECT_EQ(answer->GetParamString(4).second, L"8");
            EXPECT_EQ(answer->GetParamString(5).second, L"3");
        }
    }
    EXPECT_EQ(init->statisticsEvents, 1);
}

TEST_F(IpcInitConnectionTest, ResponseDescribesTheServiceAndRecordsTheProcess) {
    Join(4, 300, 7);
    flhelper::BCommand initIpc = HubTestPeer::InitCommand(2, 301, 7);
    initIpc.AddParamString(4, L"four");
    initIpc.AddParamString(5, L"BK");
    initIpc.AddParamString(6, L"six");
    initIpc.AddParamBool(7, true);
    initIpc.AddParamUInt32(14, 14);
    initIpc.AddParamUInt32(15, 15);
    const auto response = Introduce(initIpc);
    ASSERT_TRUE(response);
    ASSERT_EQ(response->GetCommandType(), 2);
    EXPECT_EQ(response->GetParamUInt32(6).second, 2u);
    EXPECT_EQ(response->GetParamUInt32(1).second, 1u);
    EXPECT_EQ(response->GetParamUInt32(3).second, 1u | 4u | 2u);
    EXPECT_EQ(response->GetParamUInt32(4).second, static_cast<uint32_t>(GetProcessId()));
    EXPECT_EQ(response->GetParamBool(5).second, IsProcessOwnerRoot());
    EXPECT_EQ(response->GetParamString(8).second, L"15");
    EXPECT_EQ(response->GetParamString(9).second, L"8");
    EXPECT_EQ(response->GetParamString(10).second, L"3");
    EXPECT_FALSE(response->HasParam(7));

    const auto connection = ServerSide(1);
    EXPECT_EQ(connection->GetProcessId(), 301);
    EXPECT_EQ(connection->GetProcessType(), 2u);
    EXPECT_EQ(connection->GetSessionId(), 7);
    const auto extended = connection->GetConnectedProcessInfoExtended();
    EXPECT_EQ(extended.text1, L"four");
    EXPECT_EQ(extended.text2, L"BK");
    EXPECT_EQ(extended.text3, L"six");
    EXPECT_EQ((uint64_t{extended.value2} << 32) | extended.value1, (uint64_t{15} << 32) | 14);
    EXPECT_TRUE(extended.flag);
    EXPECT_TRUE(calls.Contains("requested 2"));
}

TEST_F(IpcInitConnectionTest, SessionStateGoesOnlyToUserInterfaceProcessesAndOnlyWithAProvider) {
    struct Provider : flnetwork::SessionStateProvider {
        bool GetSessionState(uint32_t osSession) override { return osSession == 7; }
    };
    init = fltest::CountingInitConnection::Create(hub, registrar, std::make_shared<Provider>(), Version());
    const auto gui = Introduce(HubTestPeer::InitCommand(2, 400, 7));
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->GetParamBool(7), std::make_pair(uint64_t{1}, true));
    const auto helper = Introduce(HubTestPeer::InitCommand(4, 401, 7));
    ASSERT_TRUE(helper);
    EXPECT_FALSE(helper->HasParam(7));
}

TEST_F(IpcInitConnectionTest, SecondProcessOfTheSecondUserInterfaceKindTerminatesTheFirst) {
    HubTestPeer& first = Join(0x100000, 500, 7);
    Introduce(HubTestPeer::InitCommand(0x100000, 501, 7));
    const auto terminate = first.WaitFor(1, 12);
    ASSERT_TRUE(terminate);
    EXPECT_TRUE(terminate->GetParamBool(2).second);
    EXPECT_TRUE(ServerSide(0)->GetSessionFlag());
}

// Where edition rule 31 holds, a peer that names no meeting-join or spontaneous-support edition (parameter 5)
// gets the internal machine settings and waits for its response until it sends type 108; any other peer
// gets the remoteable settings and its response at once.
TEST_F(IpcInitConnectionTest, EditionRule31HoldsBackTheResponseUntilTheLateRequest) {
    struct Row {
        uint32_t edition;
        std::optional<std::wstring> productCode;
        bool delayed;
    };
    const std::vector<Row> rows = {
        {1, std::nullopt, true},
        {1, L"XYZ", true},
        {1, L"BK", false},
        {1, L"BKC", false},
        {MeetingJoinEdition, std::nullopt, false},
    };
    int32_t pid = 600;
    for (const Row& row : rows) {
        const std::wstring code = row.productCode.value_or(L"-");
        SCOPED_TRACE(testing::Message()
                     << "edition " << row.edition << " code " << std::string(code.begin(), code.end()));
        flversion::SetEditionId(row.edition);
        init = SettingsInitConnection::Create(
            std::make_shared<flnetwork::MachineSettingsAdapter>(flstd::nn_checked(NewSettings())), hub,
            registrar, Version());
        flhelper::BCommand initIpc = HubTestPeer::InitCommand(2, ++pid, 7);
        if (row.productCode) initIpc.AddParamString(5, *row.productCode);
        HubTestPeer* peer = nullptr;
        const auto answer = Introduce(initIpc, &peer);

        const auto settings = peer->ReceivedOf(flhelper::SettingsIPCContainer::CommandClass,
                                               flhelper::SettingsIPCContainer::CommandType);
        ASSERT_EQ(settings.size(), 1u);
        EXPECT_EQ(settings[0].GetParamNarrowString(3).second,
                  row.delayed ? "AllInternalMachineSettings" : "AllRemoteableMachineSettings");
        EXPECT_EQ(answer.has_value(), !row.delayed);
        EXPECT_TRUE(calls.Contains("requested 2"));
        if (!row.delayed) continue;

        // The late request is answered once; a second finds nothing pending.
        peer->Send(1, 108, 1u);
        ASSERT_TRUE(peer->Sync());
        peer->Send(1, 108, 1u);
        ASSERT_TRUE(peer->Sync());
        const auto responses = peer->ReceivedOf(1, 2);
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].GetParamUInt32(1).second, 1u);
        EXPECT_EQ(responses[0].GetParamString(10).second, L"3");
    }
}

TEST(EditionIdFromTextTest, ProductCodesMapToTheirEditions) {
    const std::vector<std::pair<std::wstring, uint32_t>> rows = {
        {L"BK", 10}, {L"BKC", 11}, {L"", 0}, {L"XYZ", 0}};
    for (const auto& [text, id] : rows)
        EXPECT_EQ(flclientbase::EditionIdFromText(text), id) << std::string(text.begin(), text.end());
}

}  // namespace
