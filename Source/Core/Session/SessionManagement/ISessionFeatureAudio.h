#pragma once

namespace flbasesession {

// The audio conference part of a session. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionFeatureAudio {
public:
    virtual ~ISessionFeatureAudio();
};

}  // namespace flbasesession
