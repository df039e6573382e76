#include "Core/Settings/Shared/InstantSupportCodeObserver.h"

#include <stdexcept>
#include <utility>

#include "Core/Helper/EventHub/CEventHub.h"

namespace flinstantsupport {

std::shared_ptr<InstantSupportCodeObserver> InstantSupportCodeObserver::Create(
    std::shared_ptr<flshared::CEventHub> eventHub) {
    if (!eventHub) throw std::invalid_argument("InstantSupportCodeObserver::Create: no event hub");
    return std::shared_ptr<InstantSupportCodeObserver>(new InstantSupportCodeObserver(std::move(eventHub)));
}

InstantSupportCodeObserver::InstantSupportCodeObserver(std::shared_ptr<flshared::CEventHub> eventHub)
    : m_eventHub(std::move(eventHub)) {}

InstantSupportCodeObserver::~InstantSupportCodeObserver() = default;

}  // namespace flinstantsupport
