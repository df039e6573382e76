#pragma once

namespace flhelper {

enum class CoreShutdownMode {
    // The process is about to end: the background queue's threads are joined for good and the log files
    // flushed (the loggers stay for lines written while static objects are destroyed).
    ProcessExit,
    // Tests only: the same order, but every service is reset so that the next test creates it afresh.
    ReuseForTests,
};

// Shuts the core's threading services down in the application's order: the recurring timers, the
// main-thread call, the shared I/O service (stopped with its workers joined, then destroyed), the background
// queue, the loggers, and the event hub last. Afterwards no thread of the core runs, so nothing races with
// the destruction of the process's static objects once `main` returns. Owners drop the objects that use
// these services before. Call it on the main thread, never on a worker of the services it stops.
void ShutdownCoreServices(CoreShutdownMode mode);

}  // namespace flhelper
