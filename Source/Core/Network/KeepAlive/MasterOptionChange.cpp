#include "Core/Network/KeepAlive/MasterOptionChange.h"

#include <mutex>

namespace flnetwork {

namespace {

std::mutex g_handlerMutex;
MasterOptionChangeFunction g_handler;

}  // namespace

void HandleMasterOptionChange(const flhelper::BCommand& command) {
    MasterOptionChangeFunction handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler) handler(command);
}

void SetMasterOptionChangeImplementation(MasterOptionChangeFunction handler) {
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

}  // namespace flnetwork
