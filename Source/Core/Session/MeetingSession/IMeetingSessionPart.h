#pragma once

namespace flmeetingsession {

// A part of a meeting session that its video widget takes as an input. Not built yet: a stand-in the session
// subsystems will fill; the widget view-model factories only pass it on.
class IMeetingSessionPart {
public:
    virtual ~IMeetingSessionPart();
};

}  // namespace flmeetingsession
