#pragma once

#include <memory>

namespace flapplication {
class AccountPictureDownload;
}  // namespace flapplication

namespace flplatform {

// Makes the loaders through which views show account pictures; keeps the picture download they share.
class FLAccountPictureLoaderFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLAccountPictureLoaderFactoryImpl> initWithAccountPictureDownload(
        std::shared_ptr<flapplication::AccountPictureDownload> accountPictureDownload);

    const std::shared_ptr<flapplication::AccountPictureDownload>& accountPictureDownload() const {
        return m_accountPictureDownload;
    }

private:
    std::shared_ptr<flapplication::AccountPictureDownload> m_accountPictureDownload;
};

}  // namespace flplatform
