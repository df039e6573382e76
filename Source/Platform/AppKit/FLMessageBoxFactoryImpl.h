#pragma once

#include <memory>

#include "Platform/AppKit/FLAccountPictureLoaderFactoryImpl.h"
#include "Platform/AppKit/FLBlockRemoteInputViewModelFactoryImpl.h"
#include "Platform/AppKit/FLMessageBoxViewModelFactoryImpl.h"

namespace flplatform {

// Makes the windows of message boxes; keeps the account-picture loader factory, the block-remote-input
// view-model factory and the message-box view-model factory the windows are made with.
class FLMessageBoxFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMessageBoxFactoryImpl> initWithAccountPictureLoaderFactory(
        std::shared_ptr<FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory,
        std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl> blockRemoteInputViewModelFactory,
        std::shared_ptr<FLMessageBoxViewModelFactoryImpl> messageBoxViewModelFactory);

    // The process-wide factory that message boxes are shown through; empty until the application objects
    // publish theirs and again after their teardown. Main thread.
    static std::shared_ptr<FLMessageBoxFactoryImpl> SharedInstance();
    // Replaces the process-wide factory; an empty pointer clears it.
    static void SetSharedInstance(std::shared_ptr<FLMessageBoxFactoryImpl> factory);

    const std::shared_ptr<FLAccountPictureLoaderFactoryImpl>& accountPictureLoaderFactory() const {
        return m_accountPictureLoaderFactory;
    }
    const std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl>& blockRemoteInputViewModelFactory() const {
        return m_blockRemoteInputViewModelFactory;
    }
    const std::shared_ptr<FLMessageBoxViewModelFactoryImpl>& messageBoxViewModelFactory() const {
        return m_messageBoxViewModelFactory;
    }

private:
    std::shared_ptr<FLAccountPictureLoaderFactoryImpl> m_accountPictureLoaderFactory;
    std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl> m_blockRemoteInputViewModelFactory;
    std::shared_ptr<FLMessageBoxViewModelFactoryImpl> m_messageBoxViewModelFactory;
};

}  // namespace flplatform
