#pragma once

namespace flbasesession {

// The state value of an optional server feature. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class IServerFeatureState {
public:
    virtual ~IServerFeatureState();
};

}  // namespace flbasesession
