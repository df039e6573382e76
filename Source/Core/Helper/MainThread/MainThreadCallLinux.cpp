#include "Core/Helper/MainThread/MainThreadCallLinux.h"

#include <chrono>
#include <memory>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadOperationObject.h"
#include "Platform/MainQueue/BackgroundQueue.h"
#include "Platform/MainQueue/Dispatch.h"
#include "Platform/MainQueue/MainLoop.h"

namespace flshared {

MainThreadCallLinux::MainThreadCallLinux()
    : MainThreadCallLinux(flplatform::MainLoop::Main(), flplatform::BackgroundQueue::Global()) {}

MainThreadCallLinux::MainThreadCallLinux(flplatform::MainLoop& mainLoop,
                                         flplatform::BackgroundQueue& backgroundQueue)
    : m_mainLoop(mainLoop), m_backgroundQueue(backgroundQueue), m_mainThread(std::this_thread::get_id()) {}

void MainThreadCallLinux::PostCall(const Call& call) {
    // The holder owns a copy of the call, so it runs even when this instance is removed meanwhile.
    auto operation =
        std::make_shared<MainThreadOperationObject>(MainThreadOperationObject::WithOperation(call));
    m_mainLoop.Post([operation] { operation->Start(); });
}

void MainThreadCallLinux::PostDelayed(const Call& call, int delayMilliseconds) {
    flplatform::BackgroundQueue* backgroundQueue = &m_backgroundQueue;
    DispatchCall([backgroundQueue, call, delayMilliseconds] {
        auto operation =
            std::make_shared<MainThreadOperationObject>(MainThreadOperationObject::WithOperation(call));
        backgroundQueue->PostAfter(std::chrono::milliseconds(delayMilliseconds),
                                   [operation] { operation->Start(); });
    });
}

void MainThreadCallLinux::DispatchCall(const Call& call) {
    if (MainThreadCall::IsMainThreadCurrent()) {
        call();
        return;
    }
    MainThreadCall::Post(call);
}

void MainThreadCallLinux::DispatchSync(const Call& call) {
    if (IsMainThread()) {
        call();
        return;
    }
    auto operation =
        std::make_shared<MainThreadOperationObject>(MainThreadOperationObject::WithOperation(call));
    if (!flplatform::DispatchSync(m_mainLoop, [operation] { operation->Start(); })) {
        FL_LOG(LogLevelWarning, L"MainThreadCallLinux::DispatchSync: The main loop dropped the call.");
    }
}

long MainThreadCallLinux::DispatchSyncWithResult(const ReturnCall& call) {
    if (IsMainThread()) return call();
    auto operation =
        std::make_shared<MainThreadOperationObject>(MainThreadOperationObject::WithReturnOperation(call));
    long result = 0;
    // `result` outlives the job: this thread waits until the job has run or has been dropped.
    if (!flplatform::DispatchSync(m_mainLoop,
                                  [operation, &result] { result = operation->StartAndReturn(); })) {
        FL_LOG(LogLevelWarning,
               L"MainThreadCallLinux::DispatchSyncWithResult: The main loop dropped the call.");
    }
    return result;
}

bool MainThreadCallLinux::IsMainThread() { return std::this_thread::get_id() == m_mainThread; }

void MainThreadCallLinux::Shutdown() {}

}  // namespace flshared
