#pragma once

#include <atomic>
#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdater.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterOptions.h"
#include "Core/Settings/CustomConfigurationUpdater/ICustomConfigurationDownloader.h"

namespace flgui {

// The custom-configuration updater of the user-interface process: one process-wide instance bound to the
// application's configuration ID, fed with the proxies of the system's network settings, and an update
// call that blocks its caller until the run has answered or the wait limit has passed. Remembers whether
// any run changed the configuration.
class CustomConfigurationUpdaterGUI : public flcustomizable::CustomConfigurationUpdater {
public:
    // How long UpdateConfigurationIfRequired waits for its run.
    static const boost::posix_time::time_duration DefaultWaitLimit;

    // Makes the instance for an ID (tests: another wait limit or downloader).
    using Factory = std::function<std::shared_ptr<CustomConfigurationUpdaterGUI>(const std::wstring& id)>;

    // Creates the instance for the ID and keeps it, once per process: later calls do nothing, whatever ID
    // they pass, also after DestroyInstance. When the creation throws nothing is kept, a later call tries
    // again, and the exception passes on.
    static void CreateInstanceOnce(const std::wstring& configurationId);
    // The instance; empty before CreateInstanceOnce and after DestroyInstance.
    static std::shared_ptr<CustomConfigurationUpdaterGUI> GetInstance();
    // Lets go of the instance (the application objects are torn down).
    static void DestroyInstance();

    // Tests only: CreateInstanceOnce makes the instance with this factory (an empty one restores the
    // constructor).
    static void SetFactoryForTests(Factory factory);
    // Tests only: drops the instance and the factory and lets CreateInstanceOnce create again.
    static void ResetForTests();

    // The module list of this edition, the platform part for the ID, the HTTP downloader, the default
    // wait limit.
    explicit CustomConfigurationUpdaterGUI(const std::wstring& configurationId);
    // The same with another wait limit and downloader (tests).
    CustomConfigurationUpdaterGUI(const std::wstring& configurationId,
                                  boost::posix_time::time_duration waitLimit,
                                  std::shared_ptr<flcustomizable::ICustomConfigurationDownloader> downloader);
    ~CustomConfigurationUpdaterGUI() override;

    // Hands the proxies of the system's network settings to the updater: one detected-proxy entry for every
    // address with a valid port, in order, followed by a direct connection.
    void SetSystemProxies();

    using flcustomizable::CustomConfigurationUpdater::UpdateConfigurationIfRequired;
    // Runs one update and waits for its answer at most the wait limit. The instance must be owned by a
    // shared pointer (std::bad_weak_ptr otherwise). A run that answers after the wait still records a
    // change.
    void UpdateConfigurationIfRequired(const flcustomizable::CustomConfigurationUpdaterOptions& options,
                                       const std::wstring& configurationId);

    // Whether a run reported that it changed the configuration. Once true it stays true.
    bool IsConfigurationChanged() const { return m_configurationChanged.load(); }

    const std::wstring& GetConfigurationId() const { return m_configurationId; }

private:
    const std::wstring m_configurationId;
    const boost::posix_time::time_duration m_waitLimit;
    // Written by the completion on the updater's strand, read on the caller's thread; a run that outlives
    // the wait makes the two overlap.
    std::atomic<bool> m_configurationChanged{false};
};

}  // namespace flgui
