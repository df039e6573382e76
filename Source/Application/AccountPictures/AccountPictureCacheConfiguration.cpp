#include "Application/AccountPictures/AccountPictureCacheConfiguration.h"

#include <utility>

#include "Application/MessageLayer/CMessageLayer.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flapplication {

std::shared_ptr<AccountPictureCacheConfiguration> AccountPictureCacheConfiguration::Create(
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!settings) return nullptr;
    auto configuration = std::make_shared<AccountPictureCacheConfiguration>(std::move(settings));
    configuration->Init();
    return configuration;
}

AccountPictureCacheConfiguration::AccountPictureCacheConfiguration(
    std::shared_ptr<flsettings::ISettings> settings)
    : m_keepAliveObserver(std::move(settings)) {}

AccountPictureCacheConfiguration::~AccountPictureCacheConfiguration() { m_keepAliveObserver.Unregister(); }

void AccountPictureCacheConfiguration::Init() {
    m_keepAliveObserver.Register(
        [] { flgui::CMessageLayer::AcquireMessageFromMaster(kAllowedUrlPatternMessageId, false); }, true);
}

std::string AccountPictureCacheConfiguration::GetAllowedUrlPattern() {
    return flstd::WideToUtf8(flgui::CMessageLayer::GetMessageText(kAllowedUrlPatternMessageId));
}

}  // namespace flapplication
