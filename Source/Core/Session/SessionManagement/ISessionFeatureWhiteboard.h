#pragma once

namespace flbasesession {

// The whiteboard feature of a session. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionFeatureWhiteboard {
public:
    virtual ~ISessionFeatureWhiteboard();
};

}  // namespace flbasesession
