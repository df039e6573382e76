#include "Core/Helper/Shutdown/CoreShutdown.h"

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/EventHub/CEventHub.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Platform/MainQueue/BackgroundQueue.h"
#include "Platform/MainQueue/MainLoop.h"

namespace flhelper {

void ShutdownCoreServices(CoreShutdownMode mode) {
    const bool forTests = mode == CoreShutdownMode::ReuseForTests;

    // Timers first: their ticks run on the I/O service and may post to the main thread.
    flasyncwrapper::StopAllRecurringTimers();
    flshared::MainThreadCall::DestroyInstance();
    flasyncwrapper::StopGlobalIOService();
    flasyncwrapper::DestroyGlobalIOService();
    if (forTests) {
        flasyncwrapper::ResetGlobalIOServiceForTests();
        // Calls posted to the main thread by this test never reach the next one.
        flplatform::MainLoop::Main().ResetForTests();
    }

    // Delayed calls run on the background queue's own threads, which outlive the I/O service. A queue that
    // was never used is made here only to be closed, so that a late post (from a static object's
    // destructor, say) is dropped instead of starting threads.
    if (forTests) {
        flplatform::BackgroundQueue::Global().ResetForTests();
    } else {
        flplatform::BackgroundQueue::Global().Shutdown();
    }

    if (forTests) {
        ResetLoggersForTests();
    } else {
        FlushLoggers();
    }

    // The event hub goes last: receivers of the services above may still have raised events.
    flshared::CEventHub::DestroyInstance();
    if (forTests) flshared::CEventHub::ResetForTests();
}

}  // namespace flhelper
