#pragma once

#include <functional>
#include <memory>

namespace flapplication {

// Follows the login state of meetings for the connection factory and the session manager. Not built yet:
// a stand-in the meeting sessions will fill.
class MeetingLoginStateHandler {
public:
    using Creator = std::function<std::shared_ptr<MeetingLoginStateHandler>()>;

    virtual ~MeetingLoginStateHandler();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<MeetingLoginStateHandler> Create();
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flapplication
