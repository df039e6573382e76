#pragma once

#include <functional>
#include <memory>

namespace flplatform {

// Collects how long the program took to show its first screen and writes the trace. Not built yet: a
// stand-in the statistics of the user-interface side will fill; without an installed creator the trace
// writes nothing.
class TimeToFirstScreenTracingManager {
public:
    using Creator = std::function<std::shared_ptr<TimeToFirstScreenTracingManager>()>;

    virtual ~TimeToFirstScreenTracingManager();

    // Writes the collected trace through the object the installed creator makes.
    static void traceResults();
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

protected:
    virtual void TraceResults() {}
};

}  // namespace flplatform
