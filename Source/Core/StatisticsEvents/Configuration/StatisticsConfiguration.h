#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Statistics/IStatisticsConfiguration.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"

namespace flconfiguration {
class IConfigurationHub;
}

namespace flsettings {
class ISettings;
}

namespace flclientstatistics {

// The process-wide holder of the backend's decision which statistics events this client sends. The backend
// delivers, through the configuration hub, the list of events that are switched off; this object keeps one
// enable bit per event number and answers the statistics hand-over whether an event may be sent. Until the
// first list has been applied no event is sent. Components register for an event to be told when a list
// has been applied and their event is on.
//
// A received list is applied only once the client knows its ID (the setting "ClientIdOfSession" or the
// client-ID store); until then it waits for the next change of that setting.
//
// Locks: the apply lock, then the state lock, then the registration lock. Registration callbacks run with
// the registration lock held: they must not register events with this object (disconnecting is fine).
class StatisticsConfiguration : public flhelper::IStatisticsConfiguration,
                                public std::enable_shared_from_this<StatisticsConfiguration> {
public:
    class Inner;

    // Told (event, true) when a list is applied and the event is on.
    using Callback = std::function<void(const flhelper::StatisticsEvent& event, bool enabled)>;

    // The hub feature of the statistics configuration and its item: the byte array of switched-off events.
    static constexpr uint32_t FeatureId = 1;
    static constexpr uint32_t DisabledEventsItem = 2;

    StatisticsConfiguration();
    ~StatisticsConfiguration() override;

    // The process-wide instance, created on first use. Empty once ReleaseInstance has run: the instance is
    // made only once per process.
    static std::shared_ptr<StatisticsConfiguration> GetInstance();

    // Once per process: hands the settings (kept weakly) to the instance and registers its adapter for the
    // feature with the hub. The adapter's callbacks run on `ioService`, or on the process's shared I/O
    // service when none is given. Without an instance nothing happens.
    static void Initialize(const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
                           const std::shared_ptr<flsettings::ISettings>& settings,
                           std::shared_ptr<flasyncwrapper::IIOService> ioService = nullptr);

    // Empties the process-wide pointer, so the instance goes when its last user lets go (statistics
    // shutdown).
    static void ReleaseInstance();

    // False before the first list was applied; afterwards true unless the list switched the event off.
    // An event numbered after the list was applied is on. Any thread.
    bool IsEventEnabled(const flhelper::StatisticsEvent& event) override;

    // Connects the callback to the event's entry. With `notifyNow`, when the event is enabled at the time,
    // the callback is also called at once with (event, true). Dropping or disconnecting the returned
    // connection removes the callback. Without an instance the connection is empty.
    static flstd::SignalConnection RegisterStatisticsEvent(const flhelper::StatisticsEvent& event,
                                                           Callback callback, bool notifyNow);

    // The adapter's callback: reads the list the hub delivered and, when it differs from the last one
    // received, parses it and applies it (at once, or at the next client-ID change). Throws
    // flstd::CException for a malformed list, which is then not applied but still counts as received.
    void ReceiveConfiguration();

    // The events of a switched-off list: entries of a u32 little-endian length and its bytes, each holding
    // such entries again; four inner entries are the UTF-8 codes N, L, G, E of an event, which is registered
    // when new. Any other count and burned kinds give the empty event (number 0). Throws flstd::CException
    // with the reader's text for a malformed list.
    static std::vector<flhelper::StatisticsEvent> ParseDisabledEvents(const std::vector<uint8_t>& bytes);

    // Tests only: empties the process-wide pointer and re-arms the once-only creation and initialisation.
    static void ResetForTests();

private:
    struct Registration {
        std::shared_ptr<flhelper::StatisticsEvent> event;
        flstd::DirectSignal<void(const flhelper::StatisticsEvent&, bool)> signal;
    };

    // Applies the list of the received configuration numbered `generation`.
    void Apply(uint64_t generation, const std::vector<flhelper::StatisticsEvent>& disabled);
    void InitializeInstance(const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
                            const std::shared_ptr<flsettings::ISettings>& settings,
                            std::shared_ptr<flasyncwrapper::IIOService> ioService);

    // Guards the client-ID connection and the generations (the order of reception) of the lists: the last
    // one handed out, the one waiting for the client ID and the one in force.
    std::mutex m_applyMutex;
    boost::signals2::scoped_connection m_clientIdConnection;
    uint64_t m_lastGeneration = 0;
    uint64_t m_waitingGeneration = 0;
    uint64_t m_appliedGeneration = 0;

    // Guards the enable bits and the loaded flag.
    mutable std::mutex m_stateMutex;
    std::vector<bool> m_enabled;
    bool m_loaded = false;

    // Guards the registrations (by event number, so they are told in ascending order).
    std::mutex m_registrationMutex;
    std::map<uint64_t, std::unique_ptr<Registration>> m_registrations;

    // Set once by Initialize.
    std::mutex m_setupMutex;
    std::weak_ptr<flsettings::ISettings> m_settings;
    std::shared_ptr<Inner> m_inner;
};

}  // namespace flclientstatistics
