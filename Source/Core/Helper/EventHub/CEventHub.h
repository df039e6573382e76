#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <map>
#include <memory>

#include "Core/Helper/EventHub/CEventProperties.h"
#include "Core/Helper/EventHub/EventType.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flshared {

class IEventHandler;

// The process-wide publish-and-subscribe hub. Components raise events (a type plus a property bag); the
// receivers registered for that type, and plain slots connected to it, get them synchronously on the
// raising thread in connection order. The hub holds receivers only weakly: a receiver that is destroyed
// simply stops receiving. Any thread may raise, register or unregister; no hub lock is held while slots run,
// so a receiver may register, unregister or raise from inside HandleEvent.
class CEventHub {
public:
    using PropertiesPtr = std::shared_ptr<const CEventProperties>;
    using EventSignal = boost::signals2::signal<void(eEventType, const PropertiesPtr&)>;
    using EventSlot = EventSignal::slot_type;

    ~CEventHub();
    CEventHub(const CEventHub&) = delete;
    CEventHub& operator=(const CEventHub&) = delete;

    // The process-wide hub, created on first use. Creation happens once per process: after
    // DestroyInstance this returns an empty pointer.
    static std::shared_ptr<CEventHub> GetInstance();

    // Clears the process-wide pointer, lets a registration or lookup under way finish and drops the
    // process's reference. The hub dies when the last holder (every receiver keeps one) lets go.
    static void DestroyInstance();

    // Tests only: forgets the process-wide hub and that one was created, so that the next GetInstance
    // creates a new one.
    static void ResetForTests();

    // Registers the receiver for the type, creating the type's signal on first use, and returns true.
    // Returns false, changing nothing, when the receiver is already registered for the type or is gone.
    bool RegisterEvent(eEventType type, const std::weak_ptr<IEventHandler>& receiver);

    // Removes the receiver from the type; logs a warning when it was not registered for it.
    void UnregisterEvent(eEventType type, const IEventHandler* receiver);

    // Removes the receiver from the type without logging; returns whether it was registered for it.
    bool TryUnregisterEvent(eEventType type, const IEventHandler* receiver);

    // Removes the receiver from every type.
    void UnregisterHandler(const IEventHandler* receiver);

    // Connects a plain slot (not a receiver) to the type, after the slots connected earlier, creating the
    // type's signal when needed. The slot may track objects by weak reference.
    boost::signals2::connection ConnectEventType(eEventType type, const EventSlot& slot);

    // Disconnects a connection made by ConnectEventType.
    void Disconnect(const boost::signals2::connection& connection);

    // Delivers the event to every slot of the type, synchronously on this thread; does nothing when nobody
    // ever registered for the type. The properties may be empty.
    void RaiseEvent(eEventType type, const PropertiesPtr& properties);

private:
    CEventHub();
    static std::shared_ptr<CEventHub> CreateInstance();

    std::shared_ptr<EventSignal> FindOrCreateSignal(eEventType type) FL_REQUIRES(m_mutex);

    // Held only to look up or change the two tables, never while a slot runs; raising takes it as briefly
    // as registering, just for the lookup.
    flplatform::AnnotatedMutex m_mutex{"CEventHub"};
    std::map<eEventType, std::shared_ptr<EventSignal>> m_types FL_GUARDED_BY(m_mutex);
    std::map<const IEventHandler*, std::map<eEventType, boost::signals2::connection>> m_handlers
        FL_GUARDED_BY(m_mutex);
};

}  // namespace flshared
