#pragma once

namespace flbasesession {

// The participants feature of a session. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionFeatureParticipants {
public:
    virtual ~ISessionFeatureParticipants();
};

}  // namespace flbasesession
