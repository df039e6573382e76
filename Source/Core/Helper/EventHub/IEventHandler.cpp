#include "Core/Helper/EventHub/IEventHandler.h"

#include "Core/Helper/EventHub/CEventHub.h"

namespace flshared {

IEventHandler::IEventHandler() : m_hub(CEventHub::GetInstance()) {}

IEventHandler::~IEventHandler() {
    // A receiver made after the hub was destroyed holds no hub and has nothing to unregister.
    if (m_hub) m_hub->UnregisterHandler(this);
}

}  // namespace flshared
