#pragma once

#include <cstdint>
#include <functional>

namespace fluimodels {

// What the session list may do to a participant beyond the defaults: a predicate that tells whether the
// action applies to a participant, and the action itself, which reports its end through a completion.
// Optional: an edition that offers no such action leaves the widgets dependency's slot empty.
class IParticipantActions {
public:
    using Predicate = std::function<bool(uint32_t participantId)>;
    using Completion = std::function<void()>;
    using Action = std::function<void(uint32_t participantId, Completion completion)>;

    virtual ~IParticipantActions();

    virtual Predicate GetParticipantPredicate() const = 0;
    virtual Action GetParticipantAction() const = 0;
};

}  // namespace fluimodels
