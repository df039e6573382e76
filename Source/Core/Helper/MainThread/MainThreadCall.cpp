#include "Core/Helper/MainThread/MainThreadCall.h"

#include <mutex>
#include <utility>

#include "Core/Helper/Logging/Logging.h"

namespace flshared {

namespace {

std::mutex g_instanceMutex;
std::shared_ptr<MainThreadCall> g_instance;

// Each static function works on its own copy, so the instance cannot disappear while it is in use.
std::shared_ptr<MainThreadCall> CopyInstance() {
    std::lock_guard lock(g_instanceMutex);
    return g_instance;
}

}  // namespace

MainThreadCall::~MainThreadCall() = default;

std::shared_ptr<MainThreadCall> MainThreadCall::GetInstance() { return CopyInstance(); }

void MainThreadCall::SetInstance(std::shared_ptr<MainThreadCall> instance) {
    std::shared_ptr<MainThreadCall> previous;
    {
        std::lock_guard lock(g_instanceMutex);
        previous = std::exchange(g_instance, std::move(instance));
    }
    if (previous) previous->Shutdown();
}

void MainThreadCall::DestroyInstance() {
    std::shared_ptr<MainThreadCall> instance;
    {
        std::lock_guard lock(g_instanceMutex);
        instance.swap(g_instance);
    }
    // Shutdown runs without the lock, so it may use the static functions.
    if (instance) instance->Shutdown();
}

void MainThreadCall::Post(const Call& call) {
    if (auto instance = CopyInstance()) {
        instance->PostCall(call);
        return;
    }
    FL_LOG(LogLevelWarning, L"MainThreadCall::Post: The instance is already gone.");
}

void MainThreadCall::Dispatch(const Call& call) {
    if (auto instance = CopyInstance()) {
        instance->DispatchCall(call);
        return;
    }
    FL_LOG(LogLevelWarning, L"MainThreadCall::Dispatch: The instance is already gone.");
}

bool MainThreadCall::IsMainThreadCurrent() {
    if (auto instance = CopyInstance()) return instance->IsMainThread();
    FL_LOG(LogLevelWarning, L"MainThreadCall::IsMainThreadCurrent: The instance is already gone.");
    return false;
}

bool MainThreadCall::PostIfNotMainThread(const Call& call) {
    if (IsMainThreadCurrent()) return false;
    Post(call);
    return true;
}

}  // namespace flshared
