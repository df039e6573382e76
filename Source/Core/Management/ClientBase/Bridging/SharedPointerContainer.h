#pragma once

#include <memory>

namespace flclientbase {

// Lets a view-side collection or property own a core object of any type. A copy shares the object.
class SharedPointerContainer {
public:
    // An empty container.
    static SharedPointerContainer sharedPointerContainer();
    // A container holding a copy of `pointer`.
    static SharedPointerContainer sharedPointerContainerWithSharedPointer(std::shared_ptr<void> pointer);

    SharedPointerContainer() = default;
    explicit SharedPointerContainer(std::shared_ptr<void> pointer);

    std::shared_ptr<void> sharedPointer() const;
    void setSharedPointer(std::shared_ptr<void> pointer);

private:
    std::shared_ptr<void> m_pointer;
};

}  // namespace flclientbase
