#pragma once

#include <memory>

namespace flmodellocator {
class IBackendRoot;
}  // namespace flmodellocator

namespace flplatform {

// Makes the view models of message boxes; keeps the backend root they read.
class FLMessageBoxViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMessageBoxViewModelFactoryImpl> initWithBackendRoot(
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot);

    const std::shared_ptr<flmodellocator::IBackendRoot>& backendRoot() const { return m_backendRoot; }

private:
    std::shared_ptr<flmodellocator::IBackendRoot> m_backendRoot;
};

}  // namespace flplatform
