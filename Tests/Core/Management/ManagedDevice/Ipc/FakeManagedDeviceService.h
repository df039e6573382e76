#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/AuditLog/Ipc/RecordingAuditLogIpc.h"
#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceFunction.h"
#include "Core/Management/ManagedDevice/Schema/manager.pb.h"

namespace fltest {

// The application's IPC object with the managed-device service behind it (process type 1): it records every
// send and registration as RecordingAuditLogIpc does and answers managed-device requests the way the
// service would (a response of function type 1 whose parameter 250 is the request's id). The service knows
// the managers and keys the test adds; a responder installed for a function replaces its answer. Events go
// to the registered handlers through Deliver.
//
// With the service switched off every send goes to FakeInterProcess as it is (its modes: answer at once,
// hold, refuse).
class FakeManagedDeviceService : public RecordingAuditLogIpc {
public:
    using Function = flhelper::ManagedDeviceV2Internal::Function;
    // The service's answer to a request; nothing means it never answers.
    using Responder = std::function<std::optional<flhelper::BCommand>(const flhelper::BCommand& request)>;

    void SetServiceAnswers(bool answers) {
        std::lock_guard lock(m_serviceMutex);
        m_answers = answers;
    }

    void AddManager(const boost::uuids::uuid& id, const flmd::proto::common::Manager& manager,
                    const std::string& publicKey) {
        std::lock_guard lock(m_serviceMutex);
        m_managers[id] = manager.SerializeAsString();
        m_keys[id] = publicKey;
    }

    void SetResponder(Function function, Responder responder) {
        std::lock_guard lock(m_serviceMutex);
        m_responders[function] = std::move(responder);
    }

    // A managed-device command of the function and function type, with parameter 100 when given.
    static flhelper::BCommand MakeMessage(Function function, uint32_t functionType,
                                          const std::optional<std::string>& data = std::nullopt) {
        namespace wire = flhelper::ManagedDeviceV2Internal;
        flhelper::BCommand command(wire::CommandType, wire::CommandClass);
        command.AddParamUInt32(wire::ParamFunction, static_cast<uint32_t>(function));
        command.AddParamUInt32(wire::ParamFunctionType, functionType);
        if (data) command.AddParamNarrowString(wire::ParamData, *data);
        return command;
    }
    static flhelper::BCommand MakeResponse(Function function, const std::optional<std::string>& data) {
        return MakeMessage(function, 1, data);
    }

    uint32_t SendCommand(flhelper::BCommand& command, uint32_t destinationMask, ResultCallback callback,
                         uint32_t timeoutSeconds, bool onlyToInitialised) override {
        bool answers = false;
        {
            std::lock_guard lock(m_serviceMutex);
            answers = m_answers;
        }
        if (!answers || destinationMask != 1) {
            return RecordingAuditLogIpc::SendCommand(command, destinationMask, std::move(callback),
                                                     timeoutSeconds, onlyToInitialised);
        }
        // Recorded by the base (whose own answer goes nowhere), then answered by the service.
        ResultCallback recorded;
        if (callback) recorded = [](const flhelper::BCommand&, uint8_t) {};
        const uint32_t id = RecordingAuditLogIpc::SendCommand(command, destinationMask, std::move(recorded),
                                                              timeoutSeconds, onlyToInitialised);
        flhelper::BCommand request = command;
        request.AddParamUInt32(flhelper::BCommand::ParamCommandID, id);
        std::optional<flhelper::BCommand> response = Respond(request);
        if (response && callback) {
            response->AddParamUInt32(flhelper::BCommand::ParamAnsweredCommandID, id);
            callback(*response, ResultAnswerReceived);
        }
        return id;
    }

private:
    std::optional<flhelper::BCommand> Respond(const flhelper::BCommand& request) {
        namespace wire = flhelper::ManagedDeviceV2Internal;
        if (request.GetCommandClass() != wire::CommandClass ||
            request.GetCommandType() != wire::CommandType) {
            return std::nullopt;
        }
        const auto function = static_cast<Function>(request.GetParamUInt32(wire::ParamFunction).second);
        Responder responder;
        std::optional<std::string> manager;
        std::optional<std::string> key;
        {
            std::lock_guard lock(m_serviceMutex);
            if (const auto it = m_responders.find(function); it != m_responders.end()) responder = it->second;
            if (request.GetParamLength(wire::ParamData) == 16) {
                const auto id = request.GetParamUuid(wire::ParamData).second;
                if (const auto it = m_managers.find(id); it != m_managers.end()) manager = it->second;
                if (const auto it = m_keys.find(id); it != m_keys.end()) key = it->second;
            }
        }
        if (responder) return responder(request);
        switch (function) {
            case Function::GetManager:
                // An unknown manager: a result that is no valid manager message.
                return MakeResponse(function, manager ? *manager : std::string("\x0A\x05", 2));
            case Function::GetManagerPublicKey:
                return MakeResponse(function, key.value_or(std::string()));
            case Function::SubmitManagerId:
            case Function::SubmitManagerRequest:
                return MakeResponse(function, std::nullopt);
            default:
                // Subscriptions and unsubscriptions are not answered.
                return std::nullopt;
        }
    }

    std::mutex m_serviceMutex;
    bool m_answers = true;
    std::map<boost::uuids::uuid, std::string> m_managers;
    std::map<boost::uuids::uuid, std::string> m_keys;
    std::map<Function, Responder> m_responders;
};

}  // namespace fltest
