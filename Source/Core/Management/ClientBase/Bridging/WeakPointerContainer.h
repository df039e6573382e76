#pragma once

#include <memory>

namespace flclientbase {

// Lets a view-side collection or property observe a core object of any type without owning it. A copy
// observes the same object.
class WeakPointerContainer {
public:
    // An empty container.
    static WeakPointerContainer weakPointerContainer();
    // A container holding a copy of `pointer`.
    static WeakPointerContainer weakPointerContainerWithWeakPointer(std::weak_ptr<void> pointer);

    WeakPointerContainer() = default;
    explicit WeakPointerContainer(std::weak_ptr<void> pointer);

    std::weak_ptr<void> weakPointer() const;
    void setWeakPointer(std::weak_ptr<void> pointer);

private:
    std::weak_ptr<void> m_pointer;
};

}  // namespace flclientbase
