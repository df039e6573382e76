#include "Core/Helper/Threading/ThreadNaming.h"

#include <boost/format.hpp>
#include <mutex>
#include <utility>

#include "Core/Helper/Logging/Logging.h"

namespace {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

ThreadNamingHook& Hook() {
    static ThreadNamingHook hook;
    return hook;
}

}  // namespace

void LogCurrentThread(const std::wstring& name) {
    FL_LOG_FORMAT(LogLevelVerbose, boost::wformat(L"Thread: %1%") % name);
    ThreadNamingHook hook;
    {
        std::lock_guard<std::mutex> lock(HookMutex());
        hook = Hook();
    }
    if (hook) hook(name);
}

void SetThreadNamingHook(ThreadNamingHook hook) {
    std::lock_guard<std::mutex> lock(HookMutex());
    Hook() = std::move(hook);
}
