#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flmodellocator {
class IBackendRoot;
}

namespace flgui {

// The handler of the access-confirmation box commands (command type 26) from the network side. Here the
// handler keeps what it was made with and handles nothing yet; the channel's command dispatcher does not
// exist yet, so nothing is registered with it.
class MorvaAccessMessageBoxCommandHandler {
public:
    using CreateObserver = std::function<void(const MorvaAccessMessageBoxCommandHandler&)>;

    static std::shared_ptr<MorvaAccessMessageBoxCommandHandler> Create(
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> interProcess);

    // Tests only: called with each handler that Create makes; an empty function ends it.
    static void SetCreateObserverForTests(CreateObserver observer);

    MorvaAccessMessageBoxCommandHandler(std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
                                        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);

    const std::shared_ptr<flmodellocator::IBackendRoot>& BackendRoot() const { return m_backendRoot; }
    const std::shared_ptr<flinterprocessbase::IInterProcessBase>& InterProcess() const {
        return m_interProcess;
    }

private:
    std::shared_ptr<flmodellocator::IBackendRoot> m_backendRoot;
    std::shared_ptr<flinterprocessbase::IInterProcessBase> m_interProcess;
};

}  // namespace flgui
