#include "Application/Shared/CFLMessageBoxHandler.h"

#include <algorithm>
#include <utility>

#include "Core/Helper/MainThread/MainThreadCall.h"

namespace flshared {

CFLMessageBoxHandler::CFLMessageBoxHandler() : m_registry(std::make_shared<Registry>()) {}

CFLMessageBoxHandler::~CFLMessageBoxHandler() { ClearMessageBoxes(); }

void CFLMessageBoxHandler::AddMessageBox(std::shared_ptr<IMessageBox> box) {
    RemoveClosedMsgBox();
    if (!box) return;
    std::lock_guard lock(m_registry->mutex);
    m_registry->boxes.push_back(std::move(box));
}

void CFLMessageBoxHandler::ClearMessageBoxes() {
    std::vector<std::shared_ptr<IMessageBox>> released;
    {
        std::lock_guard lock(m_registry->mutex);
        released.swap(m_registry->boxes);
    }
    // The boxes are released outside the lock: a box's destruction may reach back into the registry.
}

void CFLMessageBoxHandler::RemoveClosedMsgBox() {
    if (MainThreadCall::IsMainThreadCurrent()) {
        Sweep(*m_registry);
        return;
    }
    std::weak_ptr<Registry> weakRegistry = m_registry;
    MainThreadCall::Post([weakRegistry] {
        if (std::shared_ptr<Registry> registry = weakRegistry.lock()) Sweep(*registry);
    });
}

std::size_t CFLMessageBoxHandler::MessageBoxCount() const {
    std::lock_guard lock(m_registry->mutex);
    return m_registry->boxes.size();
}

void CFLMessageBoxHandler::Sweep(Registry& registry) {
    std::vector<std::shared_ptr<IMessageBox>> snapshot;
    {
        std::lock_guard lock(registry.mutex);
        snapshot = registry.boxes;
    }
    // The boxes are asked outside the lock, so a box may add another box while it answers.
    std::vector<std::shared_ptr<IMessageBox>> closed;
    for (const std::shared_ptr<IMessageBox>& box : snapshot) {
        if (!box->IsVisible() && box->IsReadyToDestroy()) closed.push_back(box);
    }
    if (closed.empty()) return;
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.boxes, [&closed](const std::shared_ptr<IMessageBox>& box) {
        return std::find(closed.begin(), closed.end(), box) != closed.end();
    });
}

}  // namespace flshared
