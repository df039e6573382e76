#pragma once

#include <memory>

#include "Core/Helper/EventHub/CEventProperties.h"
#include "Core/Helper/EventHub/EventType.h"

namespace flshared {

class CEventHub;

// Base of every event-hub receiver. It keeps the process-wide hub alive while it exists and unregisters
// itself from every event type when it is destroyed. Receivers are owned by shared pointers (and usually
// derive from std::enable_shared_from_this) so that they can hand the hub a weak reference to themselves.
class IEventHandler {
public:
    // Takes the process-wide hub (CEventHub::GetInstance); that is empty once the hub was destroyed.
    IEventHandler();
    virtual ~IEventHandler();
    IEventHandler(const IEventHandler&) = delete;
    IEventHandler& operator=(const IEventHandler&) = delete;

    // Called on the raising thread, with no hub lock held. The properties may be empty.
    virtual void HandleEvent(eEventType type, const std::shared_ptr<const CEventProperties>& properties) = 0;

protected:
    // The hub this receiver was made with (empty when it was made after the hub was destroyed).
    const std::shared_ptr<CEventHub>& GetEventHub() const noexcept { return m_hub; }

private:
    std::shared_ptr<CEventHub> m_hub;
};

}  // namespace flshared
