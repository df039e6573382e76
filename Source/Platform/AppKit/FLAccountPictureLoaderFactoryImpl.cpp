#include "Platform/AppKit/FLAccountPictureLoaderFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLAccountPictureLoaderFactoryImpl>
FLAccountPictureLoaderFactoryImpl::initWithAccountPictureDownload(
    std::shared_ptr<flapplication::AccountPictureDownload> accountPictureDownload) {
    auto object = std::make_shared<FLAccountPictureLoaderFactoryImpl>();
    object->m_accountPictureDownload = std::move(accountPictureDownload);
    return object;
}

}  // namespace flplatform
