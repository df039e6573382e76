#include "Core/Network/StartStatistics/FLVersionChanged.h"

#include <atomic>

namespace flapplication {

namespace {

std::atomic<bool>& Initialized() {
    static std::atomic<bool> initialized{false};
    return initialized;
}

}  // namespace

void FLVersionChanged::Init() { Initialized() = true; }

void FLVersionChanged::Release() { Initialized() = false; }

bool FLVersionChanged::IsInitialized() { return Initialized(); }

}  // namespace flapplication
