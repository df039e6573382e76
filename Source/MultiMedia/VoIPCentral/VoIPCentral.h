#pragma once

#include <functional>
#include <memory>

// The process-wide VoIP central. VoIP is not built yet: each operation goes to an installed
// implementation, and without one it does nothing.
namespace flmultimedia {

// Creates the process-wide VoIP central.
void CreateVoIPCentral();
// Installs the infrastructure adapter of the user-interface side in it.
void SetVoIPInfraAdapter(std::shared_ptr<void> adapter);
// Drops it.
void DestroyVoIPCentral();

// The implementations the three operations go to; an empty member does nothing.
struct VoIPCentralImplementation {
    std::function<void()> create;
    std::function<void(std::shared_ptr<void>)> setInfraAdapter;
    std::function<void()> destroy;
};
// Installs the implementation (a default-constructed one restores the defaults).
void SetVoIPCentralImplementation(VoIPCentralImplementation implementation);

}  // namespace flmultimedia
