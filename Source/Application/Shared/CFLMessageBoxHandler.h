#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "Application/Shared/IMessageBox.h"

namespace flshared {

// The registry of open message boxes: boxes that were shown without waiting stay here until they are
// closed, and a closed box is dropped by the next sweep. Any thread may add; sweeps run on the main thread.
class CFLMessageBoxHandler {
public:
    CFLMessageBoxHandler();
    virtual ~CFLMessageBoxHandler();

    CFLMessageBoxHandler(const CFLMessageBoxHandler&) = delete;
    CFLMessageBoxHandler& operator=(const CFLMessageBoxHandler&) = delete;

    // Sweeps closed boxes first, then keeps the box. An empty pointer is not kept.
    void AddMessageBox(std::shared_ptr<IMessageBox> box);
    // Forgets every kept box; the boxes themselves are not closed.
    void ClearMessageBoxes();
    // On the main thread: drops every kept box that has no window and is ready to be destroyed. On another
    // thread: posts that sweep to the main thread and returns.
    void RemoveClosedMsgBox();

    // How many boxes are kept.
    std::size_t MessageBoxCount() const;

private:
    struct Registry {
        mutable std::mutex mutex;
        std::vector<std::shared_ptr<IMessageBox>> boxes;
    };
    static void Sweep(Registry& registry);

    // Shared so that a sweep posted to the main thread finds out whether the handler still exists.
    std::shared_ptr<Registry> m_registry;
};

}  // namespace flshared
