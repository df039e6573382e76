#include "Core/Management/ClientBase/Bridging/WeakPointerContainer.h"

#include <utility>

namespace flclientbase {

WeakPointerContainer WeakPointerContainer::weakPointerContainer() { return WeakPointerContainer(); }

WeakPointerContainer WeakPointerContainer::weakPointerContainerWithWeakPointer(std::weak_ptr<void> pointer) {
    return WeakPointerContainer(std::move(pointer));
}

WeakPointerContainer::WeakPointerContainer(std::weak_ptr<void> pointer) : m_pointer(std::move(pointer)) {}

std::weak_ptr<void> WeakPointerContainer::weakPointer() const { return m_pointer; }

void WeakPointerContainer::setWeakPointer(std::weak_ptr<void> pointer) { m_pointer = std::move(pointer); }

}  // namespace flclientbase
