#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Object/FakeProcessConnector.h"
#include "Core/InterProcess/Shared/TestInterProcessShared.h"

namespace fltest {

// The user-interface IPC object of the shared layer as the process-wide one, initialised (state 3) over a
// recording connector, so every command it sends is seen as it leaves. Made after the test's runtime and
// released before it: the destructor empties the holder (when it still holds this object) and closes the
// channel.
class SharedIpcInHolder {
public:
    // The test's version; the connector may be a recording connector of the test's own (an intra-process
    // one by default, so a stop waits for nothing).
    explicit SharedIpcInHolder(const flversion::BuildVersion& version = DefaultVersion(),
                               std::shared_ptr<FakeProcessConnector> recordingConnector = DefaultConnector())
        : object(std::make_shared<TestInterProcessShared>(
              flinterprocessbase::IInterProcessBase::UserInterfaceProcessType, version)),
          connector(std::move(recordingConnector)) {
        object->StoreConnector(connector);
        object->SetState(flinterprocessbase::IInterProcessBase::StateInitialised);
        flinterprocessbase::InterProcessHolder::Set(object);
    }
    ~SharedIpcInHolder() {
        if (flinterprocessbase::InterProcessHolder::Get() == object)
            flinterprocessbase::InterProcessHolder::Set(nullptr);
        // Out of state 3 the stop closes and drops the connector instead of saying goodbye over it.
        object->SetState(flinterprocessbase::IInterProcessBase::StateConnecting);
        object->StopCommunication(1);
    }
    SharedIpcInHolder(const SharedIpcInHolder&) = delete;
    SharedIpcInHolder& operator=(const SharedIpcInHolder&) = delete;

    // Stores the recording connector again, initialised: after an in-process start that replaced it.
    void RestoreRecordingConnector() {
        object->StoreConnector(connector);
        object->SetState(flinterprocessbase::IInterProcessBase::StateInitialised);
    }

    // Every command sent so far, as it left.
    std::vector<flhelper::BCommand> Sent() const { return connector->Sent(); }

    // The wake-up commands (class 1 type 23) sent so far.
    std::vector<flhelper::BCommand> Wakeups() const {
        std::vector<flhelper::BCommand> wakeups;
        for (const auto& command : connector->Sent()) {
            if (command.GetCommandClass() == 1 && command.GetCommandType() == 23) wakeups.push_back(command);
        }
        return wakeups;
    }
    // The identifiers (parameter 1) of the wake-up commands sent so far.
    std::vector<uint32_t> WakeupIds() const {
        std::vector<uint32_t> ids;
        for (const auto& command : Wakeups()) ids.push_back(command.GetParamUInt32(1).second);
        return ids;
    }
    // The destination mask a sent command carries.
    static uint32_t Destination(const flhelper::BCommand& command) {
        return static_cast<uint32_t>(command.GetParamInt32(253).second);
    }

    static flversion::BuildVersion DefaultVersion() { return flversion::BuildVersion(15, 7, 3, L"", ""); }
    static std::shared_ptr<FakeProcessConnector> DefaultConnector() {
        return std::make_shared<FakeProcessConnector>(
            flprocessconnector::ProcessConnector::ProcessConnectorType_Intra);
    }

    const std::shared_ptr<TestInterProcessShared> object;
    const std::shared_ptr<FakeProcessConnector> connector;
};

}  // namespace fltest
