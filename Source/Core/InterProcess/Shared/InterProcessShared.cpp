#include "Core/InterProcess/Shared/InterProcessShared.h"

#include <boost/format.hpp>
#include <cstdlib>
#include <utility>

#include "Application/Shared/CPseudoSocket.h"
#include "Application/Shared/NameCache.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Platform/Threads/MutexLock.h"

namespace flshared {

namespace {

using flprocessconnector::ProcessConnector;

constexpr uint8_t ControlClass = 1;
constexpr uint8_t ControlInitIpcResponse = 2;
constexpr uint8_t ControlSettingChanged = 3;
constexpr uint8_t ControlMessageBox = 4;
constexpr uint8_t ControlWakeup = 23;
constexpr uint8_t ControlNameQuery = 62;
constexpr uint8_t ControlNamePush = 63;
constexpr uint8_t ControlWakeupForward = 70;
constexpr uint8_t ControlSecureNetworkDelivery = 80;

constexpr uint8_t SessionEnded = 4;
constexpr uint8_t WakeupForwarded = 5;

constexpr uint8_t ParamWakeupIdentifier = 1;
constexpr uint8_t ParamWakeupUInt64 = 3;
constexpr uint8_t ParamWakeupByte = 4;
constexpr uint8_t ParamWakeupWideString = 5;
constexpr uint8_t ParamWakeupBytes = 6;
constexpr uint8_t ParamMessageTitle = 2;
constexpr uint8_t ParamMessageText = 3;
constexpr uint8_t ParamSessionId = 252;

// The connector kinds after whose initialisation the logging settings are applied again: sockets (1) and
// kind 3. The in-process connector (2) shares the network side's logging.
constexpr int ReapplyingConnectorKindSocket = 1;
constexpr int ReapplyingConnectorKindOther = 3;

unsigned Number(uint8_t value) { return static_cast<unsigned>(value); }

// A wake-up command (class 1 type 23) with its identifier; the sender adds the value parameter.
flhelper::BCommand WakeupCommand(uint8_t identifier) {
    flhelper::BCommand command(ControlWakeup, ControlClass);
    command.AddParamUInt32(ParamWakeupIdentifier, identifier);
    return command;
}

// Fails the secure-network sends still waiting for their acknowledgement: once the channel is gone none
// will come. Only an instance somebody holds can have any; none is made for this.
void CancelSecureNetworkSends() {
    if (const auto secureNetwork = flinterprocessbase::SecureNetwork::GetExistingInstance()) {
        secureNetwork->CancelAll();
    }
}

}  // namespace

InterProcessShared::InterProcessShared(uint32_t ownProcessType, const flversion::BuildVersion& version)
    : InterProcessBase(ownProcessType, version) {}

std::shared_ptr<InterProcessShared> InterProcessShared::FromHolder() {
    return std::dynamic_pointer_cast<InterProcessShared>(flinterprocessbase::InterProcessHolder::Get());
}

InterProcessShared::~InterProcessShared() {
    if (const std::shared_ptr<std::thread> thread = TakeWorkerThread()) {
        FL_LOG(LogLevelCritical, L"IPC deleted but thread or timer still alive");
        // A joinable thread object must not be destroyed (that ends the process); the thread runs on
        // without this object.
        if (thread->joinable()) thread->detach();
    }
    CancelSecureNetworkSends();
}

// ---- Start of the in-process connection ----------------------------------------------------------------

void InterProcessShared::StartIntraCommunication(
    const std::shared_ptr<flprocessconnector::IntraProcessConnectorServer>& server) {
    StartIntraCommunicationInternal(server);
    const boost::posix_time::time_duration limit =
        boost::posix_time::milliseconds(m_intraStartLimitMilliseconds.load());
    if (WaitForInitialisationEvent(limit) == flstd::Event::TimedOut) {
        FL_LOG(LogLevelCritical, L"StartIntraCommunication: initialisation did not complete");
    }
}

void InterProcessShared::StartIntraCommunicationInternal(
    const std::shared_ptr<flprocessconnector::IntraProcessConnectorServer>& server) {
    if (!server) {
        FL_LOG(LogLevelCritical, L"StartIntraCommunication: no connector server");
        std::abort();
    }
    FL_LOG(LogLevelInfo, L"Starting intra process connection");
    ResetForNewConnection();
    auto connector = std::make_shared<flprocessconnector::IntraProcessConnector>(MakeEventFunction());
    StoreConnector(connector);
    ResetInitialisationEvent();
    server->Connect(connector);
    EventFunctionInternal(connector, ProcessConnector::EventFuncError_None);
}

void InterProcessShared::SetIntraStartLimitForTests(boost::posix_time::time_duration limit) {
    m_intraStartLimitMilliseconds.store(limit.total_milliseconds());
}

// ---- Commands sent by this layer -----------------------------------------------------------------------

void InterProcessShared::SendWakeupCommandInt(uint8_t identifier, uint8_t value) {
    flhelper::BCommand command = WakeupCommand(identifier);
    command.AddParamUInt8(ParamWakeupByte, value);
    SendCommand(command, ServiceProcessType, {}, 0, false);
}

void InterProcessShared::SendWakeupCommandUInt64(uint8_t identifier, uint64_t value) {
    flhelper::BCommand command = WakeupCommand(identifier);
    command.AddParamUInt64(ParamWakeupUInt64, value);
    SendCommand(command, ServiceProcessType, {}, 0, false);
}

void InterProcessShared::SendWakeupCommandString(uint8_t identifier, const flstd::ByteArrayWrapper& value) {
    flhelper::BCommand command = WakeupCommand(identifier);
    command.AddParamByteArray(ParamWakeupBytes, value);
    SendCommand(command, ServiceProcessType, {}, 0, false);
}

void InterProcessShared::SendWakeupCommandWideString(uint8_t identifier, const std::wstring& value) {
    flhelper::BCommand command = WakeupCommand(identifier);
    command.AddParamString(ParamWakeupWideString, value);
    SendCommand(command, ServiceProcessType, {}, 0, false);
}

void InterProcessShared::ShowGuiMessageBox(const std::wstring& message, const std::wstring& title) {
    flhelper::BCommand command(ControlMessageBox, ControlClass);
    command.AddParamString(ParamMessageText, message);
    command.AddParamString(ParamMessageTitle, title);
    SendCommand(command, UserInterfaceProcessType, {}, 0, false);
}

// ---- Stop and the worker thread ------------------------------------------------------------------------

void InterProcessShared::StopCommunication(uint32_t reason) {
    if (const std::shared_ptr<std::thread> thread = TakeWorkerThread(); thread && thread->joinable()) {
        if (thread->get_id() == std::this_thread::get_id()) {
            // Joining itself would throw; the thread ends on its own once it returns from here.
            FL_LOG(LogLevelError, L"InterProcessShared::StopCommunication: called on the worker thread");
            thread->detach();
        } else {
            thread->join();
        }
    }
    CancelSecureNetworkSends();
    InterProcessBase::StopCommunication(reason);
}

void InterProcessShared::SetWorkerThread(std::shared_ptr<std::thread> thread) {
    flplatform::MutexLock lock(m_workerThreadMutex);
    m_workerThread = std::move(thread);
}

std::shared_ptr<std::thread> InterProcessShared::GetWorkerThread() const {
    flplatform::MutexLock lock(m_workerThreadMutex);
    return m_workerThread;
}

std::shared_ptr<std::thread> InterProcessShared::TakeWorkerThread() {
    flplatform::MutexLock lock(m_workerThreadMutex);
    return std::exchange(m_workerThread, nullptr);
}

// ---- Received commands ---------------------------------------------------------------------------------

void InterProcessShared::ProcessControlCommand(std::shared_ptr<flhelper::BCommand> command) {
    switch (command->GetCommandType()) {
        case ControlInitIpcResponse:
            ReceivedInitIpcResponse(std::move(command));
            return;
        case ControlSettingChanged: {
            const std::shared_ptr<flsettings::ISettings> settings = SettingsHolder::Get();
            if (!settings) return;
            const std::wstring name = command->GetParamString(1).second;
            const flsettings::SettingValue value = flhelper::GetParamVariant(*command, 2, 5).second;
            flsettings::SettingValue previous;
            if (command->HasParam(4)) previous = flhelper::GetParamVariant(*command, 4, 6).second;
            settings->SetRemoteableValue(name, previous, value);
            return;
        }
        case ControlNameQuery:
            if (const auto cache = NameCache::GetInstance()) cache->ReceivedQuery(*command);
            return;
        case ControlNamePush:
            if (const auto cache = NameCache::GetInstance()) cache->ReceivedPush(*command);
            return;
        case ControlSecureNetworkDelivery:
            flinterprocessbase::SecureNetwork::GetInstance()->HandleBCmdCallback(*command);
            return;
        case 141:
        case 145:
        case 146:
            return;
        default:
            InterProcessBase::ProcessControlCommand(std::move(command));
    }
}

void InterProcessShared::ProcessClass2Command(std::shared_ptr<flhelper::BCommand> command) {
    const uint32_t sessionId = command->GetParamUInt32(ParamSessionId).second;
    if (command->GetCommandType() == SessionEnded) CloseSessionSocket(*command, sessionId);
}

void InterProcessShared::CloseSessionSocket(const flhelper::BCommand& command, uint32_t sessionId) {
    const std::shared_ptr<CPseudoSocket> socket = CPseudoSocket::Find(sessionId);
    if (!socket) return;
    const auto [length, reason] = command.GetParamBool(1);
    socket->Close(length != 0 && reason);
}

void InterProcessShared::ProcessClass13Command(std::shared_ptr<flhelper::BCommand> command) {
    // These editions take no wake-up commands from the network side.
    if (flversion::IsMeetingJoinEdition() || flversion::IsSpontaneousSupportEdition()) return;
    const uint8_t type = command->GetCommandType();
    if (type != WakeupForwarded) {
        FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"Unknown WakeupCommand received: %1%") % Number(type));
        return;
    }
    flhelper::BCommand forward(ControlWakeupForward, ControlClass);
    for (const uint8_t parameter : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        if (command->HasParam(parameter)) forward.AddParamByteArray(parameter, command->GetParam(parameter));
    }
    if (const auto interProcess = flinterprocessbase::InterProcessHolder::Get()) {
        interProcess->SendCommand(forward, ServiceProcessType, {}, 0, false);
    }
}

void InterProcessShared::ReceivedDisconnectIPC(std::shared_ptr<flhelper::BCommand> command) {
    // The hub announces every process of the session that leaves; the secure network's sends wait for the
    // network side only, so only its departure can leave them unanswered.
    const uint32_t leaving = command->GetParamUInt32(2).second;
    if ((leaving & ServiceProcessType) != 0) CancelSecureNetworkSends();
    InterProcessBase::ReceivedDisconnectIPC(std::move(command));
}

void InterProcessShared::OnInitialised() { ReapplyLogSettings(); }

void InterProcessShared::ReapplyLogSettings() {
    const ConnectorPointer connector = GetNetworkConnector();
    if (!connector) return;
    const int kind = static_cast<int>(connector->GetType());
    if (kind != ReapplyingConnectorKindSocket && kind != ReapplyingConnectorKindOther) return;
    const std::shared_ptr<flsettings::ISettings> settings = SettingsHolder::Get();
    if (!settings) return;
    SetLogLevel(settings->GetInt(L"Log_Level"));
    SetLogState(settings->GetBool(L"Logging"));
    if (const auto concrete = std::dynamic_pointer_cast<flhelper::Settings>(settings)) {
        concrete->SetLoggingHandler();
    }
}

}  // namespace flshared
