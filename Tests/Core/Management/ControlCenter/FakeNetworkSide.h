#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/Management/ControlCenter/ControlCenterIPCImplementation.h"

namespace fltest {

// The application's IPC object for control-center tests, playing the network side (process type 1): it
// records what the control center sends and hands the network side's messages to the control center as the
// IPC object does. While "no network process runs", sends that need a running target are refused (0) and
// the others are held in the channel.
class FakeNetworkSide : public FakeInterProcess {
public:
    static constexpr uint8_t MessageType = 71;
    static constexpr uint8_t MessageClass = 1;

    void SetNetworkProcessRunning(bool running) {
        m_running = running;
        if (running) SetMode(Mode::AnswerAtOnce);
    }

    uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask, ResultCallback callback,
                         uint32_t timeoutSeconds, bool onlyToInitialised) override {
        if (!m_running) SetMode(onlyToInitialised ? Mode::Refuse : Mode::Hold);
        return FakeInterProcess::SendCommand(command, destinationMask, std::move(callback), timeoutSeconds,
                                             onlyToInitialised);
    }

    // The commands of every send so far, refused ones included.
    std::vector<flhelper::BCommand> Messages() const {
        std::vector<flhelper::BCommand> messages;
        for (const auto& send : Sends()) messages.push_back(send.command);
        return messages;
    }
    flhelper::BCommand LastMessage() const {
        const auto sends = Sends();
        return sends.empty() ? flhelper::BCommand() : sends.back().command;
    }

    // A control-center message of the function, as the network side builds one.
    static flhelper::BCommand Message(uint32_t function) {
        flhelper::BCommand message(MessageType, MessageClass);
        message.AddParamUInt32(1, function);
        return message;
    }

    // Hands the message to the process-wide control center.
    static void Deliver(const flhelper::BCommand& message) {
        flinterprocessbase::DeviceManagement::ControlCenterIPCImplementation::GetInstance()->DispatchPacket(
            message);
    }

private:
    bool m_running = true;
};

}  // namespace fltest
