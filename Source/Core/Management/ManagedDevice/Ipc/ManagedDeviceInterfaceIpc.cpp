#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceInterfaceIpc.h"

#include <boost/format.hpp>
#include <type_traits>
#include <utility>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceFunction.h"
#include "Core/Management/ManagedDevice/Rights/DeviceManager.h"
#include "Core/Management/ManagedDevice/Rights/DeviceProperty.h"

namespace MDv2::InterProcess {

namespace {

using flhelper::BCommand;
using flhelper::ManagedDeviceV2Internal::Function;
using flhelper::ManagedDeviceV2Internal::FunctionType;
namespace wire = flhelper::ManagedDeviceV2Internal;

using ModuleState = IManagedDeviceInterface::ModuleState;
using ManagerMapping = IManagedDeviceInterface::ManagerMapping;
using ManagerPtr = IManagedDeviceInterface::ManagerPtr;
using PropertyPtr = IManagedDeviceInterface::PropertyPtr;

// A 32-bit parameter of any other length counts as 0.
uint32_t ReadUInt32(const BCommand& command, uint8_t id) { return command.GetParamUInt32(id).second; }

BCommand MakeRequest(Function function) {
    BCommand command(wire::CommandType, wire::CommandClass);
    command.AddParamUInt32(wire::ParamFunction, static_cast<uint32_t>(function));
    command.AddParamUInt32(wire::ParamFunctionType, static_cast<uint32_t>(FunctionType::Request));
    return command;
}

void SendSubscription(Dependencies::IManagedDeviceIpcFacade& facade, Function function,
                      const boost::uuids::uuid& subscription) {
    BCommand command = MakeRequest(function);
    command.AddParamUuid(wire::ParamData, subscription);
    facade.SendCommand(command, wire::ServiceProcessMask, {});
}

// Whether the answer is the response of the function, with a result where one is due.
bool IsValidResponse(const BCommand& answer, Function function, bool resultRequired) {
    if (answer.GetCommandClass() != wire::CommandClass || answer.GetCommandType() != wire::CommandType) {
        return false;
    }
    if (!answer.HasParam(wire::ParamFunction) || !answer.HasParam(wire::ParamFunctionType)) return false;
    if (ReadUInt32(answer, wire::ParamFunction) != static_cast<uint32_t>(function)) return false;
    if (ReadUInt32(answer, wire::ParamFunctionType) != static_cast<uint32_t>(FunctionType::Response)) {
        return false;
    }
    return !resultRequired || answer.HasParam(wire::ParamData);
}

void LogInvalidResponse(const BCommand& answer) {
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"ManagedDeviceInterfaceIpc::AsyncInvokeIpcRequest(): Received invalid response "
                       L"command: %1%") %
            answer.ToString());
}

// A one-byte parameter, non-zero = true; missing or of another length = false.
bool ReadFlag(const BCommand& command, uint8_t id) { return command.GetParamBool(id).second; }

// --- Decoders of the results (parameter 100 of a valid response) ---

ModuleState DeserializeModuleState(const flstd::ByteArrayWrapper& data) {
    BCommand state;
    if (!state.TryDeserializeByteArray(data)) {
        FL_LOG(LogLevelError, L"DeserializeModuleState: invalid data");
        return {};
    }
    ModuleState result;
    result.param1Flag = ReadFlag(state, 1);
    result.param2Flag = ReadFlag(state, 2);
    result.param3Flag = ReadFlag(state, 3);
    return result;
}

std::vector<ManagerMapping> DeserializeManagerMappings(const flstd::ByteArrayWrapper& data) {
    BCommand list;
    if (!list.TryDeserializeByteArray(data)) {
        FL_LOG(LogLevelError, L"DeserializeManagerMappings: invalid mapping data");
        return {};
    }
    std::vector<ManagerMapping> mappings;
    for (const auto& element : list.GetParamVectorOfByteArray(1).second) {
        BCommand mappingCommand;
        if (!mappingCommand.TryDeserializeByteArray(element)) {
            FL_LOG(LogLevelError, L"DeserializeManagerMappings: invalid mapping");
            continue;
        }
        ManagerMapping mapping;
        mapping.id = ReadUInt32(mappingCommand, 1);
        if (mappingCommand.GetParamLength(2) == 16) mapping.managerId = mappingCommand.GetParamUuid(2).second;
        mappings.push_back(mapping);
    }
    return mappings;
}

ManagerPtr DeserializeManager(const flstd::ByteArrayWrapper& data) {
    return DeviceManager::FromBytes(data.ToByteArrayTuple());
}

PropertyPtr DeserializeProperty(const flstd::ByteArrayWrapper& data) {
    return DeviceProperty::FromBytes(data.ToByteArrayTuple());
}

// Every element of the list in order; one that does not parse gives a null entry.
template <class Entry>
std::vector<Entry> DeserializeList(const flstd::ByteArrayWrapper& data,
                                   Entry (*deserializeOne)(const flstd::ByteArrayWrapper&)) {
    BCommand holder;
    holder.AddParam(wire::ParamData, data);
    std::vector<Entry> entries;
    for (const auto& element : holder.GetParamVectorOfByteArray(wire::ParamData).second) {
        entries.push_back(deserializeOne(element));
    }
    return entries;
}

flstd::ByteArrayTuple DeserializeBytes(const flstd::ByteArrayWrapper& data) {
    return data.ToByteArrayTuple();
}

IManagedDeviceInterface::SyncResultCode DeserializeSyncResult(const flstd::ByteArrayWrapper& data) {
    if (data.GetLength() != 4) return 0;
    return flhelper::DeserializeInteger(data);
}

// The compile-time description of one request: the function it names and what its response delivers (void
// for a bare completion).
template <Function F, class Result>
struct BasicControlFunction {
    static constexpr Function function = F;
    using ResultType = Result;
};

// Builds the request of the function with the argument (when there is one), sends it, and completes with the
// decoded result, or with the default result when the answer is invalid or the request was abandoned. The
// answer function holds only the completion, so answers outlive the interface object.
template <class Result>
struct CompletionOf {
    using Type = std::function<void(Result)>;
};
template <>
struct CompletionOf<void> {
    using Type = std::function<void()>;
};

template <class Shape, class Decode>
void AsyncInvokeIpcRequest(Dependencies::IManagedDeviceIpcFacade& facade,
                           const std::optional<flstd::ByteArrayWrapper>& argument, Decode decode,
                           typename CompletionOf<typename Shape::ResultType>::Type completion) {
    using Result = typename Shape::ResultType;
    BCommand request = MakeRequest(Shape::function);
    if (argument) request.AddParam(wire::ParamData, *argument);

    auto answer = [completion = std::move(completion), decode](const BCommand& reply) {
        constexpr bool bare = std::is_void_v<Result>;
        if (!IsValidResponse(reply, Shape::function, !bare)) {
            LogInvalidResponse(reply);
            if (!completion) return;
            if constexpr (bare) {
                completion();
            } else {
                completion(Result{});
            }
            return;
        }
        if (!completion) return;
        if constexpr (bare) {
            completion();
        } else {
            completion(decode(reply.GetParam(wire::ParamData)));
        }
    };
    facade.SendCommand(request, wire::ServiceProcessMask, std::move(answer));
}

flstd::ByteArrayWrapper UuidBytes(const boost::uuids::uuid& id) { return flhelper::SerializeUuid(id); }

struct NoDecode {
    void operator()(const flstd::ByteArrayWrapper&) const {}
};

}  // namespace

flstd::nn<std::shared_ptr<IManagedDeviceInterface>> ManagedDeviceInterfaceIpc::Create(
    flstd::nn<std::shared_ptr<Dependencies::IManagedDeviceIpcFacade>> facade) {
    auto object = std::make_shared<ManagedDeviceInterfaceIpc>(PrivateTag{}, std::move(facade));
    object->Initialize();
    return flstd::nn<std::shared_ptr<IManagedDeviceInterface>>(std::move(object));
}

ManagedDeviceInterfaceIpc::ManagedDeviceInterfaceIpc(
    PrivateTag, flstd::nn<std::shared_ptr<Dependencies::IManagedDeviceIpcFacade>> facade)
    : m_facade(std::move(facade)), m_signals(std::make_unique<Signals>()) {}

ManagedDeviceInterfaceIpc::~ManagedDeviceInterfaceIpc() {
    // Manager data first, then changes; the registration only after both subscriptions ended.
    m_signals->managerData.reset();
    m_signals->changed.reset();
    m_registration.reset();
}

void ManagedDeviceInterfaceIpc::Initialize() {
    const std::weak_ptr<Dependencies::IManagedDeviceIpcFacade> weakFacade = m_facade.as_nullable();

    const boost::uuids::uuid changedId = GenerateRandomUuid();
    SendSubscription(*m_facade, Function::SubscribeChanged, changedId);
    m_signals->changed.emplace(changedId, weakFacade);

    const boost::uuids::uuid managerDataId = GenerateRandomUuid();
    SendSubscription(*m_facade, Function::SubscribeManagerData, managerDataId);
    m_signals->managerData.emplace(managerDataId, weakFacade);

    const std::weak_ptr<Dependencies::IManagedDeviceIpcCommandHandler> self =
        std::static_pointer_cast<Dependencies::IManagedDeviceIpcCommandHandler>(shared_from_this());
    m_registration = m_facade->RegisterCommandHandler(wire::CommandClass, {wire::CommandType}, self);
}

flstd::SignalConnection ManagedDeviceInterfaceIpc::ConnectChanged(std::function<void()> slot) {
    return m_signals->changed->Connect(std::move(slot));
}

flstd::SignalConnection ManagedDeviceInterfaceIpc::ConnectManagerData(
    std::function<void(const flstd::ByteArrayTuple)> slot) {
    return m_signals->managerData->Connect(std::move(slot));
}

void ManagedDeviceInterfaceIpc::GetModuleState(std::function<void(const ModuleState&)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetModuleState, ModuleState>>(
        *m_facade, std::nullopt, DeserializeModuleState, std::move(completion));
}

void ManagedDeviceInterfaceIpc::GetManagerPublicKey(
    const boost::uuids::uuid& managerId, std::function<void(const flstd::ByteArrayTuple&)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetManagerPublicKey, flstd::ByteArrayTuple>>(
        *m_facade, UuidBytes(managerId), DeserializeBytes, std::move(completion));
}

void ManagedDeviceInterfaceIpc::GetManagerMappings(
    const std::vector<uint32_t>& ids, std::function<void(const std::vector<ManagerMapping>&)> completion) {
    std::optional<flstd::ByteArrayWrapper> argument;
    if (!ids.empty()) {
        BCommand holder;
        holder.AddParamVectorOfUInt(wire::ParamData, ids);
        argument = holder.GetParam(wire::ParamData);
    }
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetManagerMappings, std::vector<ManagerMapping>>>(
        *m_facade, argument, DeserializeManagerMappings, std::move(completion));
}

void ManagedDeviceInterfaceIpc::GetManager(const boost::uuids::uuid& managerId,
                                           std::function<void(const ManagerPtr&)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetManager, ManagerPtr>>(
        *m_facade, UuidBytes(managerId), DeserializeManager, std::move(completion));
}

void ManagedDeviceInterfaceIpc::GetManagers(std::function<void(const std::vector<ManagerPtr>&)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetManagers, std::vector<ManagerPtr>>>(
        *m_facade, std::nullopt,
        [](const flstd::ByteArrayWrapper& data) {
            return DeserializeList<ManagerPtr>(data, DeserializeManager);
        },
        std::move(completion));
}

void ManagedDeviceInterfaceIpc::GetProperty(const boost::uuids::uuid& propertyId,
                                            std::function<void(const PropertyPtr&)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetProperty, PropertyPtr>>(
        *m_facade, UuidBytes(propertyId), DeserializeProperty, std::move(completion));
}

void ManagedDeviceInterfaceIpc::GetPropertiesByType(
    const std::string& type, std::function<void(const std::vector<PropertyPtr>&)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetPropertiesByType, std::vector<PropertyPtr>>>(
        *m_facade, type.empty() ? std::nullopt : std::optional(flhelper::SerializeString(type)),
        [](const flstd::ByteArrayWrapper& data) {
            return DeserializeList<PropertyPtr>(data, DeserializeProperty);
        },
        std::move(completion));
}

void ManagedDeviceInterfaceIpc::GetProperties(
    std::function<void(const std::vector<PropertyPtr>&)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::GetProperties, std::vector<PropertyPtr>>>(
        *m_facade, std::nullopt,
        [](const flstd::ByteArrayWrapper& data) {
            return DeserializeList<PropertyPtr>(data, DeserializeProperty);
        },
        std::move(completion));
}

void ManagedDeviceInterfaceIpc::Sync(const flstd::ByteArrayTuple& data,
                                     std::function<void(SyncResultCode)> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::Sync, SyncResultCode>>(
        *m_facade, flstd::ByteArrayWrapper::FromByteArrayTuple(data), DeserializeSyncResult,
        std::move(completion));
}

void ManagedDeviceInterfaceIpc::SubmitManagerId(const boost::uuids::uuid& managerId,
                                                std::function<void()> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::SubmitManagerId, void>>(
        *m_facade, UuidBytes(managerId), NoDecode{}, std::move(completion));
}

void ManagedDeviceInterfaceIpc::SubmitManagerRequest(std::function<void()> completion) {
    AsyncInvokeIpcRequest<BasicControlFunction<Function::SubmitManagerRequest, void>>(
        *m_facade, std::nullopt, NoDecode{}, std::move(completion));
}

bool ManagedDeviceInterfaceIpc::HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) {
    if (!command) return true;
    if (command->GetCommandClass() != wire::CommandClass || command->GetCommandType() != wire::CommandType) {
        return false;
    }
    if (!command->HasParam(wire::ParamFunction) || !command->HasParam(wire::ParamFunctionType)) return false;
    const uint32_t function = ReadUInt32(*command, wire::ParamFunction);
    if (ReadUInt32(*command, wire::ParamFunctionType) != static_cast<uint32_t>(FunctionType::Event))
        return false;

    if (function == static_cast<uint32_t>(Function::SubscribeChanged)) {
        m_signals->changed->Emit();
        return true;
    }
    if (function == static_cast<uint32_t>(Function::SubscribeManagerData) &&
        command->HasParam(wire::ParamData)) {
        m_signals->managerData->Emit(command->GetParam(wire::ParamData).ToByteArrayTuple());
        return true;
    }
    return false;
}

}  // namespace MDv2::InterProcess
