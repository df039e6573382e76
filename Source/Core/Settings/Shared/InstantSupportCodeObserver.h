#pragma once

#include <memory>

#include "Core/Settings/Shared/IInstantSupportObserver.h"

namespace flshared {
class CEventHub;
}

namespace flinstantsupport {

// The observer of instant-support session codes. It keeps the event hub through which the codes are
// announced; the events it reacts to are added with the instant-support sessions.
class InstantSupportCodeObserver : public IInstantSupportObserver {
public:
    // Throws std::invalid_argument when the hub is empty.
    static std::shared_ptr<InstantSupportCodeObserver> Create(std::shared_ptr<flshared::CEventHub> eventHub);

    ~InstantSupportCodeObserver() override;
    InstantSupportCodeObserver(const InstantSupportCodeObserver&) = delete;
    InstantSupportCodeObserver& operator=(const InstantSupportCodeObserver&) = delete;

    const std::shared_ptr<flshared::CEventHub>& GetEventHub() const { return m_eventHub; }

private:
    explicit InstantSupportCodeObserver(std::shared_ptr<flshared::CEventHub> eventHub);

    std::shared_ptr<flshared::CEventHub> m_eventHub;
};

}  // namespace flinstantsupport
