#include "Platform/AppKit/FLMessageBoxFactoryImpl.h"

#include <mutex>
#include <utility>

namespace flplatform {

namespace {

std::mutex& SharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<FLMessageBoxFactoryImpl>& Shared() {
    static std::shared_ptr<FLMessageBoxFactoryImpl> shared;
    return shared;
}

}  // namespace

std::shared_ptr<FLMessageBoxFactoryImpl> FLMessageBoxFactoryImpl::initWithAccountPictureLoaderFactory(
    std::shared_ptr<FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory,
    std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl> blockRemoteInputViewModelFactory,
    std::shared_ptr<FLMessageBoxViewModelFactoryImpl> messageBoxViewModelFactory) {
    auto object = std::make_shared<FLMessageBoxFactoryImpl>();
    object->m_accountPictureLoaderFactory = std::move(accountPictureLoaderFactory);
    object->m_blockRemoteInputViewModelFactory = std::move(blockRemoteInputViewModelFactory);
    object->m_messageBoxViewModelFactory = std::move(messageBoxViewModelFactory);
    return object;
}

std::shared_ptr<FLMessageBoxFactoryImpl> FLMessageBoxFactoryImpl::SharedInstance() {
    std::lock_guard lock(SharedMutex());
    return Shared();
}

void FLMessageBoxFactoryImpl::SetSharedInstance(std::shared_ptr<FLMessageBoxFactoryImpl> factory) {
    std::shared_ptr<FLMessageBoxFactoryImpl> previous;
    {
        std::lock_guard lock(SharedMutex());
        previous = std::exchange(Shared(), std::move(factory));
    }
    // The previous factory is released outside the lock.
}

}  // namespace flplatform
