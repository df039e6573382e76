#pragma once

namespace flbasesession {

// The part of a session that records it. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionRecordingPart {
public:
    virtual ~ISessionRecordingPart();
};

}  // namespace flbasesession
