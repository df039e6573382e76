#include "Application/Delegate/MainWindowHolder.h"

#include <mutex>
#include <utility>

namespace flapplication {

namespace {

std::mutex g_mutex;
std::shared_ptr<flplatform::FLMainWindowController> g_controller;

}  // namespace

std::shared_ptr<flplatform::FLMainWindowController> MainWindowHolder::Get() {
    std::lock_guard lock(g_mutex);
    return g_controller;
}

void MainWindowHolder::Set(std::shared_ptr<flplatform::FLMainWindowController> controller) {
    std::lock_guard lock(g_mutex);
    g_controller.swap(controller);
    // The old controller ends when `controller` leaves, after the lock.
}

void MainWindowHolder::Reset() { Set(nullptr); }

}  // namespace flapplication
