#pragma once

#include <functional>
#include <memory>

namespace flapplication {

// The connectors through which meeting sessions send information about this machine (among them the
// screen-resolution connector). Not built yet: a stand-in the meeting sessions will fill.
class SendInfoConnectors {
public:
    using Creator = std::function<std::shared_ptr<SendInfoConnectors>()>;

    virtual ~SendInfoConnectors();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<SendInfoConnectors> Create();
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flapplication
