#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"

#include <mutex>
#include <utility>

#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"

namespace flgui {
namespace {

std::mutex g_mutex;
std::shared_ptr<CFLMessageBoxHandlerGUI> g_handler;

}  // namespace

std::shared_ptr<CFLMessageBoxHandlerGUI> MessageBoxHandlerHolder::Get() {
    std::lock_guard lock(g_mutex);
    return g_handler;
}

void MessageBoxHandlerHolder::Set(std::shared_ptr<CFLMessageBoxHandlerGUI> handler) {
    std::shared_ptr<CFLMessageBoxHandlerGUI> previous;
    {
        std::lock_guard lock(g_mutex);
        previous = std::exchange(g_handler, std::move(handler));
    }
    // The previous handler is released outside the lock: its destruction may reach the holder.
}

void MessageBoxHandlerHolder::ResetForTests() { Set(nullptr); }

}  // namespace flgui
