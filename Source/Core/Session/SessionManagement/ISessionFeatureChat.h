#pragma once

namespace flbasesession {

// The chat feature of a session. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionFeatureChat {
public:
    virtual ~ISessionFeatureChat();
};

}  // namespace flbasesession
