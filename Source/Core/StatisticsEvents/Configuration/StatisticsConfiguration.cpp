#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"

#include <atomic>
#include <string>
#include <utility>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Statistics/StatisticsEventBurnedException.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfigurationInner.h"

namespace flclientstatistics {

namespace {

// The setting whose change lets a waiting list be applied. A terminal-server user session would use
// "ClientIDOfTSUser"; this platform has none.
constexpr wchar_t ClientIdSetting[] = L"ClientIdOfSession";

// The process-wide instance and the once-only guards of its creation and initialisation. Never destroyed,
// so that late users during process exit find them.
struct ProcessWide {
    std::atomic<std::shared_ptr<StatisticsConfiguration>> instance;
    std::mutex createMutex;
    bool created = false;
    std::mutex initializeMutex;
    bool initialized = false;
};

ProcessWide& Global() {
    static auto* global = new ProcessWide();
    return *global;
}

std::string ToText(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) return {};
    return std::string(reinterpret_cast<const char*>(bytes.GetData()),
                       static_cast<size_t>(bytes.GetLength()));
}

// One entry of the switched-off list: four inner entries name the event.
flhelper::StatisticsEvent MakeEvent(const flstd::ByteArrayWrapper& entry) {
    const auto codes = flhelper::ByteArrayHelper::ByteArrayTupleToVector<std::string>(entry, ToText).first;
    if (codes.size() != 4) return flhelper::StatisticsEvent();
    try {
        return flhelper::StatisticsEvent(codes[0], codes[1], codes[2], codes[3]);
    } catch (const flhelper::StatisticsEventBurnedException&) {
        return flhelper::StatisticsEvent();
    }
}

}  // namespace

StatisticsConfiguration::StatisticsConfiguration() = default;

StatisticsConfiguration::~StatisticsConfiguration() = default;

std::shared_ptr<StatisticsConfiguration> StatisticsConfiguration::GetInstance() {
    ProcessWide& global = Global();
    if (auto instance = global.instance.load()) return instance;
    {
        std::lock_guard lock(global.createMutex);
        if (!global.created) {
            global.created = true;
            global.instance.store(std::make_shared<StatisticsConfiguration>());
        }
    }
    return global.instance.load();
}

void StatisticsConfiguration::Initialize(const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
                                         const std::shared_ptr<flsettings::ISettings>& settings,
                                         std::shared_ptr<flasyncwrapper::IIOService> ioService) {
    ProcessWide& global = Global();
    {
        std::lock_guard lock(global.initializeMutex);
        if (global.initialized) return;
        global.initialized = true;
    }
    const auto instance = GetInstance();
    if (!instance) return;
    if (!ioService) ioService = flasyncwrapper::CreateIOServiceRef();
    instance->InitializeInstance(hub, settings, std::move(ioService));
}

void StatisticsConfiguration::InitializeInstance(
    const std::shared_ptr<flconfiguration::IConfigurationHub>& hub,
    const std::shared_ptr<flsettings::ISettings>& settings,
    std::shared_ptr<flasyncwrapper::IIOService> ioService) {
    auto inner = std::make_shared<Inner>(hub, std::move(ioService));
    inner->SetConfigurationCallback([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->ReceiveConfiguration();
    });
    {
        std::lock_guard lock(m_setupMutex);
        m_settings = settings;
        m_inner = inner;
    }
    inner->RegisterForFeature();
}

void StatisticsConfiguration::ReleaseInstance() { Global().instance.store(nullptr); }

bool StatisticsConfiguration::IsEventEnabled(const flhelper::StatisticsEvent& event) {
    std::lock_guard lock(m_stateMutex);
    if (!m_loaded) return false;
    const uint64_t index = event.GetIndex();
    return index >= m_enabled.size() || m_enabled[static_cast<size_t>(index)];
}

flstd::SignalConnection StatisticsConfiguration::RegisterStatisticsEvent(
    const flhelper::StatisticsEvent& event, Callback callback, bool notifyNow) {
    const auto instance = GetInstance();
    if (!instance) return {};
    flstd::SignalConnection connection;
    {
        std::lock_guard lock(instance->m_registrationMutex);
        auto& registration = instance->m_registrations[event.GetIndex()];
        if (!registration) registration = std::make_unique<Registration>();
        registration->event = std::make_shared<flhelper::StatisticsEvent>(event);
        connection = registration->signal.Connect(callback);
    }
    if (notifyNow && callback && instance->IsEventEnabled(event)) callback(event, true);
    return connection;
}

void StatisticsConfiguration::ReceiveConfiguration() {
    std::shared_ptr<Inner> inner;
    std::weak_ptr<flsettings::ISettings> weakSettings;
    {
        std::lock_guard lock(m_setupMutex);
        inner = m_inner;
        weakSettings = m_settings;
    }
    if (!inner) return;
    const auto bytes = inner->TakeNewDisabledList();
    if (!bytes) return;
    // A malformed list throws here: nothing is applied and the bits stay as they were.
    auto disabled =
        std::make_shared<const std::vector<flhelper::StatisticsEvent>>(ParseDisabledEvents(*bytes));

    // Without settings the client ID cannot be known: the list is never applied and events stay off.
    const auto settings = weakSettings.lock();
    if (!settings) return;

    uint64_t generation = 0;
    {
        std::lock_guard lock(m_applyMutex);
        generation = ++m_lastGeneration;
    }
    auto applyStep = [weak = weak_from_this(), generation, disabled] {
        if (auto self = weak.lock()) self->Apply(generation, *disabled);
    };
    boost::signals2::connection connection = settings->ConnectIntChanged(
        ClientIdSetting, [applyStep](const std::wstring&, int32_t) { applyStep(); }, false);
    {
        std::lock_guard lock(m_applyMutex);
        if (generation > m_waitingGeneration && generation > m_appliedGeneration) {
            // Replacing the connection drops the wait of an earlier list.
            m_clientIdConnection = connection;
            m_waitingGeneration = generation;
        } else {
            // A later list overtook this one while it was being connected.
            connection.disconnect();
        }
    }

    int32_t clientId = settings->GetInt(ClientIdSetting);
    if (clientId == 0) clientId = flhelper::GetValueForClientId(settings, std::wstring());
    if (clientId != 0) applyStep();
}

void StatisticsConfiguration::Apply(uint64_t generation,
                                    const std::vector<flhelper::StatisticsEvent>& disabled) {
    std::vector<bool> enabled;
    {
        std::lock_guard applyLock(m_applyMutex);
        // The list's wait ends; a later list that still waits keeps its own.
        if (m_waitingGeneration == generation) {
            m_clientIdConnection.disconnect();
            m_waitingGeneration = 0;
        }
        // A list runs once, and never over a list received after it.
        if (generation <= m_appliedGeneration) return;
        m_appliedGeneration = generation;

        enabled.assign(static_cast<size_t>(flhelper::StatisticsEventRegistry::GetCount()), true);
        for (const auto& event : disabled) {
            const uint64_t index = event.GetIndex();
            if (index < enabled.size()) enabled[static_cast<size_t>(index)] = false;
        }
        std::lock_guard stateLock(m_stateMutex);
        m_enabled = enabled;
        m_loaded = true;
    }

    std::lock_guard registrationLock(m_registrationMutex);
    for (const auto& [index, registration] : m_registrations) {
        if (index < enabled.size() && !enabled[static_cast<size_t>(index)]) continue;
        registration->signal.Emit(*registration->event, true);
    }
}

std::vector<flhelper::StatisticsEvent> StatisticsConfiguration::ParseDisabledEvents(
    const std::vector<uint8_t>& bytes) {
    return flhelper::ByteArrayHelper::ByteArrayTupleToVector<flhelper::StatisticsEvent>(
               bytes.data(), bytes.size(), MakeEvent)
        .first;
}

void StatisticsConfiguration::ResetForTests() {
    ProcessWide& global = Global();
    {
        std::lock_guard lock(global.createMutex);
        global.created = false;
        global.instance.store(nullptr);
    }
    std::lock_guard lock(global.initializeMutex);
    global.initialized = false;
}

}  // namespace flclientstatistics
