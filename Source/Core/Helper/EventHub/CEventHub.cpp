#include "Core/Helper/EventHub/CEventHub.h"

#include <boost/format.hpp>
#include <mutex>
#include <utility>

#include "Core/Helper/EventHub/IEventHandler.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Signals/WeakFn.h"
#include "Platform/Threads/MutexLock.h"

namespace flshared {

namespace {

// The process-wide hub and whether it was ever created (creation happens once, like a once-flag, but can
// be undone for tests).
struct Instance {
    std::mutex mutex;
    std::shared_ptr<CEventHub> hub;
    bool created = false;
};

Instance& TheInstance() {
    static Instance instance;
    return instance;
}

}  // namespace

CEventHub::CEventHub() = default;
CEventHub::~CEventHub() = default;

std::shared_ptr<CEventHub> CEventHub::CreateInstance() { return std::shared_ptr<CEventHub>(new CEventHub()); }

std::shared_ptr<CEventHub> CEventHub::GetInstance() {
    Instance& instance = TheInstance();
    std::lock_guard<std::mutex> lock(instance.mutex);
    if (!instance.created) {
        instance.created = true;
        instance.hub = CreateInstance();
    }
    return instance.hub;
}

void CEventHub::DestroyInstance() {
    std::shared_ptr<CEventHub> hub;
    {
        Instance& instance = TheInstance();
        std::lock_guard<std::mutex> lock(instance.mutex);
        hub = std::move(instance.hub);
    }
    if (hub) {
        // Wait for a registration or lookup under way on another thread.
        flplatform::MutexLock wait(hub->m_mutex);
    }
}

void CEventHub::ResetForTests() {
    std::shared_ptr<CEventHub> hub;
    Instance& instance = TheInstance();
    std::lock_guard<std::mutex> lock(instance.mutex);
    hub = std::move(instance.hub);
    instance.created = false;
}

std::shared_ptr<CEventHub::EventSignal> CEventHub::FindOrCreateSignal(eEventType type) {
    std::shared_ptr<EventSignal>& signal = m_types[type];
    if (!signal) signal = std::make_shared<EventSignal>();
    return signal;
}

bool CEventHub::RegisterEvent(eEventType type, const std::weak_ptr<IEventHandler>& receiver) {
    // Held until after the lock is released: should this be the receiver's last owner, its destructor
    // unregisters it and needs the lock.
    const std::shared_ptr<IEventHandler> strong = receiver.lock();
    if (!strong) return false;

    flplatform::MutexLock lock(m_mutex);
    const std::shared_ptr<EventSignal> signal = FindOrCreateSignal(type);
    std::map<eEventType, boost::signals2::connection>& entry = m_handlers[strong.get()];
    if (entry.find(type) != entry.end()) return false;
    // The slot reaches the receiver only while it exists, and keeps it alive for the duration of a call.
    entry.emplace(type, signal->connect(flstd::weak_fn(&IEventHandler::HandleEvent, receiver),
                                        boost::signals2::at_back));
    return true;
}

bool CEventHub::TryUnregisterEvent(eEventType type, const IEventHandler* receiver) {
    boost::signals2::connection connection;
    {
        flplatform::MutexLock lock(m_mutex);
        const auto entry = m_handlers.find(receiver);
        if (entry == m_handlers.end()) return false;
        const auto found = entry->second.find(type);
        if (found == entry->second.end()) return false;
        connection = std::move(found->second);
        entry->second.erase(found);
        if (entry->second.empty()) m_handlers.erase(entry);
    }
    connection.disconnect();
    return true;
}

void CEventHub::UnregisterEvent(eEventType type, const IEventHandler* receiver) {
    if (!TryUnregisterEvent(type, receiver)) {
        FL_LOG_FORMAT(LogLevelWarning,
                      boost::wformat(L"CEventHub::UnregisterEvent: failed, type=%1%") % type);
    }
}

void CEventHub::UnregisterHandler(const IEventHandler* receiver) {
    std::map<eEventType, boost::signals2::connection> connections;
    {
        flplatform::MutexLock lock(m_mutex);
        const auto entry = m_handlers.find(receiver);
        if (entry == m_handlers.end()) return;
        connections = std::move(entry->second);
        m_handlers.erase(entry);
    }
    for (auto& [type, connection] : connections) connection.disconnect();
}

boost::signals2::connection CEventHub::ConnectEventType(eEventType type, const EventSlot& slot) {
    std::shared_ptr<EventSignal> signal;
    {
        flplatform::MutexLock lock(m_mutex);
        signal = FindOrCreateSignal(type);
    }
    // Connected outside the lock: connecting may release slots that were disconnected earlier, and what
    // they own must be free to use the hub.
    return signal->connect(slot, boost::signals2::at_back);
}

void CEventHub::Disconnect(const boost::signals2::connection& connection) { connection.disconnect(); }

void CEventHub::RaiseEvent(eEventType type, const PropertiesPtr& properties) {
    std::shared_ptr<EventSignal> signal;
    {
        flplatform::MutexLock lock(m_mutex);
        const auto found = m_types.find(type);
        if (found != m_types.end()) signal = found->second;
    }
    if (signal) (*signal)(type, properties);
}

}  // namespace flshared
