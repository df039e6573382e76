#pragma once

namespace flbasesession {

// The shared-screen feature of an incoming session. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionFeatureLocalScreen {
public:
    virtual ~ISessionFeatureLocalScreen();
};

}  // namespace flbasesession
