#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"

#include <utility>

namespace flclientbase {

SharedPointerContainer SharedPointerContainer::sharedPointerContainer() { return SharedPointerContainer(); }

SharedPointerContainer SharedPointerContainer::sharedPointerContainerWithSharedPointer(
    std::shared_ptr<void> pointer) {
    return SharedPointerContainer(std::move(pointer));
}

SharedPointerContainer::SharedPointerContainer(std::shared_ptr<void> pointer)
    : m_pointer(std::move(pointer)) {}

std::shared_ptr<void> SharedPointerContainer::sharedPointer() const { return m_pointer; }

void SharedPointerContainer::setSharedPointer(std::shared_ptr<void> pointer) {
    m_pointer = std::move(pointer);
}

}  // namespace flclientbase
