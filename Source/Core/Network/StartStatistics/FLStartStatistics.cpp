#include "Core/Network/StartStatistics/FLStartStatistics.h"

#include <atomic>

namespace flapplication {

namespace {

std::atomic<bool>& Initialized() {
    static std::atomic<bool> initialized{false};
    return initialized;
}

}  // namespace

void FLStartStatistics::Init() { Initialized() = true; }

void FLStartStatistics::Release() { Initialized() = false; }

bool FLStartStatistics::IsInitialized() { return Initialized(); }

}  // namespace flapplication
