#include "Core/Helper/MainThread/MainThreadDispatcher.h"

#include <mutex>

#include "Core/Helper/MainThread/MainThreadCall.h"

namespace flshared {

std::shared_ptr<MainThreadDispatcher> MainThreadDispatcher::GetInstance() {
    // It holds no state, so one instance serves every test and the whole process.
    static std::once_flag created;
    static std::shared_ptr<MainThreadDispatcher> instance;
    std::call_once(created, [] { instance = std::make_shared<MainThreadDispatcher>(); });
    return instance;
}

void MainThreadDispatcher::Post(Call call) { MainThreadCall::Post(call); }

void MainThreadDispatcher::Dispatch(Call call) { MainThreadCall::Dispatch(call); }

bool MainThreadDispatcher::IsCurrentThread() { return MainThreadCall::IsMainThreadCurrent(); }

}  // namespace flshared
