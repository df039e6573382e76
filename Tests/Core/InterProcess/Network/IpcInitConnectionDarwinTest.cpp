#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Network/IpcInitConnectionDarwin.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flprocessconnector::ProcessConnector;

ProcessConnector::EventFunction NoEvents() {
    return [](std::weak_ptr<ProcessConnector>, ProcessConnector::EventFuncError) {};
}

// Control_InitIPC of a user-interface process of the service's own version.
std::shared_ptr<flhelper::BCommand> InitIpc(int32_t declaredPid, uint32_t declaredSession) {
    auto command = std::make_shared<flhelper::BCommand>(uint8_t{1}, uint8_t{1});
    command->AddParamInt32(1, declaredPid);
    command->AddParamUInt32(2, 2);
    command->AddParamString(9, L"15");
    command->AddParamString(10, L"8");
    command->AddParamString(11, L"3");
    command->AddParamUInt32(17, declaredSession);
    return command;
}

using IpcInitConnectionDarwinTest = fltest::CoreRuntime;

// A stream peer's process id and OS session come from the kernel's record of it; an intra-process peer
// keeps what it declares.
TEST_F(IpcInitConnectionDarwinTest, StreamPeersAreKnownByTheirCredentials) {
    const int32_t realPid = GetProcessId();
    struct Case {
        const char* name;
        bool stream;
        int32_t declaredPid;
        uint32_t declaredSession;
        int32_t expectedPid;
        int expectedSession;
        bool replacedLine;
    };
    const std::vector<Case> cases = {
        {"stream, forged pid and session", true, 77, 0, realPid, 4242, true},
        {"stream, true pid", true, realPid, 999, realPid, 4242, false},
        {"intra keeps what it declares", false, 77, 501, 77, 501, false},
    };
    const auto handler = flnetwork::IpcInitConnectionDarwin::Create(
        nullptr, nullptr, nullptr, nullptr, flversion::BuildVersion(15, 8, 3, L"", ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<ProcessConnector> connector;
        if (c.stream) {
            auto stream = std::make_shared<flprocessconnector::TcpProcessConnector>(NoEvents());
            stream->SetPeerCredentials({realPid, 4242, 4242});
            connector = stream;
        } else {
            connector = std::make_shared<flprocessconnector::IntraProcessConnector>(NoEvents());
        }
        fltest::LogCapture log;
        const auto command = InitIpc(c.declaredPid, c.declaredSession);
        EXPECT_TRUE(handler->HandleIpcCommand(command, connector));
        EXPECT_EQ(connector->GetProcessId(), c.expectedPid);
        EXPECT_EQ(connector->GetSessionId(), c.expectedSession);
        EXPECT_EQ(log.Contains(LogLevelWarning,
                               L"IpcInitConnection::Received_Control_InitIPC: declared process id "
                               L"77 replaced by peer process id " +
                                   std::to_wstring(realPid)),
                  c.replacedLine)
            << log.Text();
        // The sender's command itself is left as it was.
        EXPECT_EQ(command->GetParamInt32(1).second, c.declaredPid);
    }
}

// Without the kernel's record a stream peer has no session to run in.
TEST_F(IpcInitConnectionDarwinTest, StreamPeerWithoutCredentialsHasNoSession) {
    const auto handler = flnetwork::IpcInitConnectionDarwin::Create(
        nullptr, nullptr, nullptr, nullptr, flversion::BuildVersion(15, 8, 3, L"", ""));
    flprocessconnector::TcpProcessConnector connector(NoEvents());
    EXPECT_EQ(handler->LookupSession(77, *InitIpc(77, 501), connector), std::make_pair(false, uint32_t{0}));
    flprocessconnector::IntraProcessConnector intra(NoEvents());
    EXPECT_EQ(handler->LookupSession(77, *InitIpc(77, 501), intra), std::make_pair(true, uint32_t{501}));
}

}  // namespace
