#pragma once

#include <memory>

namespace flgui {

class CFLMessageBoxHandlerGUI;

// The process-wide message-box handler: empty until the application installs it at start and again after
// shutdown. Callers take a copy and do nothing when it is empty. Any thread.
class MessageBoxHandlerHolder {
public:
    MessageBoxHandlerHolder() = delete;

    static std::shared_ptr<CFLMessageBoxHandlerGUI> Get();
    // Replaces the handler; an empty pointer removes it. Copies already taken stay valid.
    static void Set(std::shared_ptr<CFLMessageBoxHandlerGUI> handler);

    // Tests only: back to empty.
    static void ResetForTests();
};

}  // namespace flgui
