#include "MultiMedia/VoIPCentral/VoIPCentral.h"

#include <utility>

namespace flmultimedia {

namespace {
VoIPCentralImplementation& Installed() {
    static VoIPCentralImplementation implementation;
    return implementation;
}
}  // namespace

void CreateVoIPCentral() {
    if (Installed().create) Installed().create();
}

void SetVoIPInfraAdapter(std::shared_ptr<void> adapter) {
    if (Installed().setInfraAdapter) Installed().setInfraAdapter(std::move(adapter));
}

void DestroyVoIPCentral() {
    if (Installed().destroy) Installed().destroy();
}

void SetVoIPCentralImplementation(VoIPCentralImplementation implementation) {
    Installed() = std::move(implementation);
}

}  // namespace flmultimedia
