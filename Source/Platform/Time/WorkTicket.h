#pragma once

#include "Platform/Time/WorkCounter.h"

namespace flplatform {

// One unit of the work counter, held by a queued handler: counted from construction until the ticket is
// destroyed. A copy counts once more (a copied handler may run or be dropped on its own); a move hands the
// unit over.
class WorkTicket {
public:
    explicit WorkTicket(WorkCounter::Kind kind) noexcept;
    WorkTicket(const WorkTicket& other) noexcept;
    WorkTicket(WorkTicket&& other) noexcept;
    WorkTicket& operator=(const WorkTicket& other) noexcept;
    WorkTicket& operator=(WorkTicket&& other) noexcept;
    ~WorkTicket();

private:
    void Release() noexcept;

    WorkCounter::Kind m_kind;
    bool m_active;
};

}  // namespace flplatform
