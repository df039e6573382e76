#include "Application/CustomConfiguration/CustomConfigurationUpdaterGUI.h"

#include <boost/format.hpp>
#include <mutex>
#include <optional>
#include <utility>

#include "Application/Customization/CustomConfigurationModules.h"
#include "Application/SystemProxies/SystemProxyAddresses.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/NetworkAddress/HostPort.h"
#include "Core/Helper/Std/Event.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationHttpDownloader.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterImplOSX.h"
#include "Core/Settings/Proxy/ProxyInfo.h"

namespace flgui {

namespace {

// The process-wide holder and the once flag of its creation.
struct Holder {
    std::mutex mutex;
    bool created = false;
    std::shared_ptr<CustomConfigurationUpdaterGUI> instance;
    CustomConfigurationUpdaterGUI::Factory factory;
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

const boost::posix_time::time_duration CustomConfigurationUpdaterGUI::DefaultWaitLimit =
    boost::posix_time::seconds(15);

void CustomConfigurationUpdaterGUI::CreateInstanceOnce(const std::wstring& configurationId) {
    Holder& holder = TheHolder();
    // Held while the instance is made, so concurrent callers wait and then find it made.
    std::lock_guard<std::mutex> lock(holder.mutex);
    if (holder.created) return;
    const std::wstring id = configurationId;
    holder.instance =
        holder.factory ? holder.factory(id) : std::make_shared<CustomConfigurationUpdaterGUI>(id);
    holder.created = true;
}

std::shared_ptr<CustomConfigurationUpdaterGUI> CustomConfigurationUpdaterGUI::GetInstance() {
    Holder& holder = TheHolder();
    std::lock_guard<std::mutex> lock(holder.mutex);
    return holder.instance;
}

void CustomConfigurationUpdaterGUI::DestroyInstance() {
    std::shared_ptr<CustomConfigurationUpdaterGUI> instance;
    {
        Holder& holder = TheHolder();
        std::lock_guard<std::mutex> lock(holder.mutex);
        instance = std::move(holder.instance);
    }
    // Released outside the lock: the destructor ends pending runs and their completions, which must not
    // wait on the holder.
}

void CustomConfigurationUpdaterGUI::SetFactoryForTests(Factory factory) {
    Holder& holder = TheHolder();
    std::lock_guard<std::mutex> lock(holder.mutex);
    holder.factory = std::move(factory);
}

void CustomConfigurationUpdaterGUI::ResetForTests() {
    std::shared_ptr<CustomConfigurationUpdaterGUI> instance;
    {
        Holder& holder = TheHolder();
        std::lock_guard<std::mutex> lock(holder.mutex);
        // Released outside the lock, as in DestroyInstance.
        instance = std::move(holder.instance);
        holder.factory = nullptr;
        holder.created = false;
    }
}

CustomConfigurationUpdaterGUI::CustomConfigurationUpdaterGUI(const std::wstring& configurationId)
    : CustomConfigurationUpdaterGUI(
          configurationId, DefaultWaitLimit,
          flcustomizable::CustomConfigurationHttpDownloader::Create(flasyncwrapper::GetGlobalIOService())) {}

CustomConfigurationUpdaterGUI::CustomConfigurationUpdaterGUI(
    const std::wstring& configurationId, boost::posix_time::time_duration waitLimit,
    std::shared_ptr<flcustomizable::ICustomConfigurationDownloader> downloader)
    : CustomConfigurationUpdater(
          GetCustomConfigurationModules(), 0,
          std::make_shared<flcustomizable::CustomConfigurationUpdaterImplOSX>(configurationId),
          std::move(downloader)),
      m_configurationId(configurationId),
      m_waitLimit(waitLimit) {}

CustomConfigurationUpdaterGUI::~CustomConfigurationUpdaterGUI() = default;

void CustomConfigurationUpdaterGUI::SetSystemProxies() {
    bool addedFromProxySettings = false;
    ProxyList proxies;
    for (const std::wstring& address : GetSystemProxyAddresses(addedFromProxySettings)) {
        const std::optional<uint16_t> port = flhelper::GetPortPart(address);
        if (!port) continue;
        const flhelper::ProxyOptions options(flhelper::GetHostPart(address), *port, std::wstring(),
                                             std::wstring());
        proxies.emplace_back(flclientbase::ProxyType::Detected, options);
    }
    SetProxies(proxies, true);
}

void CustomConfigurationUpdaterGUI::UpdateConfigurationIfRequired(
    const flcustomizable::CustomConfigurationUpdaterOptions& options, const std::wstring& configurationId) {
    FL_LOG_FORMAT(LogLevelVerbose,
                  boost::wformat(L"CustomConfigurationUpdaterGUI::UpdateConfigurationIfRequired %1%") %
                      configurationId);
    const auto event = std::make_shared<flstd::Event>(false);
    // Keeps this instance alive while the caller waits; throws without an owning shared pointer.
    const std::shared_ptr<CustomConfigurationUpdaterGUI> self =
        std::static_pointer_cast<CustomConfigurationUpdaterGUI>(shared_from_this());
    const std::weak_ptr<CustomConfigurationUpdaterGUI> weakSelf = self;
    CustomConfigurationUpdater::UpdateConfigurationIfRequired(
        options, configurationId, [event, weakSelf](bool completed, bool changed) {
            if (completed && changed) {
                if (const std::shared_ptr<CustomConfigurationUpdaterGUI> instance = weakSelf.lock())
                    instance->m_configurationChanged = true;
            }
            // After a timed-out wait nobody is left to wake.
            if (event->GetState() == flstd::Event::TimedOut) return;
            event->Set(1, true);
        });
    event->Wait(m_waitLimit);
}

}  // namespace flgui
