#pragma once

namespace flbasesession {

// A video feature of a session (the local or the remote video). Not built yet: a stand-in the session
// subsystems will fill; the widget view-model factories only pass it on.
class ISessionFeatureVideo {
public:
    virtual ~ISessionFeatureVideo();
};

}  // namespace flbasesession
