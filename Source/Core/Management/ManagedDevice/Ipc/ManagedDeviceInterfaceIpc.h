#pragma once

#include <boost/uuid/uuid.hpp>
#include <memory>
#include <optional>

#include "Core/Helper/Std/nn.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceInterface.h"
#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceIpcCommandHandler.h"
#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceIpcFacade.h"
#include "Core/Management/ManagedDevice/Ipc/IManagerInterface.h"
#include "Core/Management/ManagedDevice/Ipc/InterProcessSignal.h"

namespace MDv2::InterProcess {

// The managed-device interface of a process that is not the managed-device service itself: every query is
// one request to the service process over the facade; the service's change and manager-data events raise
// the two signals. Pending answers outlive the object: each holds only the caller's completion function.
//
// There is no time limit on an answer: a request the service never answers, and that the channel never
// gives up, stays pending.
class ManagedDeviceInterfaceIpc : public IManagedDeviceInterface,
                                  public IManagerInterface,
                                  public Dependencies::IManagedDeviceIpcCommandHandler,
                                  public std::enable_shared_from_this<ManagedDeviceInterfaceIpc> {
    struct PrivateTag {};

public:
    // Subscribes to the service's change and manager-data events and registers for them.
    static flstd::nn<std::shared_ptr<IManagedDeviceInterface>> Create(
        flstd::nn<std::shared_ptr<Dependencies::IManagedDeviceIpcFacade>> facade);

    ManagedDeviceInterfaceIpc(PrivateTag,
                              flstd::nn<std::shared_ptr<Dependencies::IManagedDeviceIpcFacade>> facade);
    // Ends the manager-data subscription, then the change subscription, then the registration.
    ~ManagedDeviceInterfaceIpc() override;

    // IManagedDeviceInterface
    flstd::SignalConnection ConnectChanged(std::function<void()> slot) override;
    void GetModuleState(std::function<void(const ModuleState&)> completion) override;
    void GetManagerPublicKey(const boost::uuids::uuid& managerId,
                             std::function<void(const flstd::ByteArrayTuple&)> completion) override;
    void GetManagerMappings(const std::vector<uint32_t>& ids,
                            std::function<void(const std::vector<ManagerMapping>&)> completion) override;
    void GetManager(const boost::uuids::uuid& managerId,
                    std::function<void(const ManagerPtr&)> completion) override;
    void GetManagers(std::function<void(const std::vector<ManagerPtr>&)> completion) override;
    void GetProperty(const boost::uuids::uuid& propertyId,
                     std::function<void(const PropertyPtr&)> completion) override;
    void GetPropertiesByType(const std::string& type,
                             std::function<void(const std::vector<PropertyPtr>&)> completion) override;
    void GetProperties(std::function<void(const std::vector<PropertyPtr>&)> completion) override;
    void Sync(const flstd::ByteArrayTuple& data, std::function<void(SyncResultCode)> completion) override;

    // IManagerInterface
    void SubmitManagerId(const boost::uuids::uuid& managerId, std::function<void()> completion) override;
    void SubmitManagerRequest(std::function<void()> completion) override;
    flstd::SignalConnection ConnectManagerData(
        std::function<void(const flstd::ByteArrayTuple)> slot) override;

    // IManagedDeviceIpcCommandHandler: true for the two events (and a null command).
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override;

private:
    struct Signals {
        std::optional<InterProcessSignal<void()>> changed;
        std::optional<InterProcessSignal<void(const flstd::ByteArrayTuple)>> managerData;
    };

    void Initialize();

    flstd::nn<std::shared_ptr<Dependencies::IManagedDeviceIpcFacade>> m_facade;
    std::shared_ptr<flinterprocessbase::IIpcCommandHandler> m_registration;
    std::unique_ptr<Signals> m_signals;
};

}  // namespace MDv2::InterProcess
