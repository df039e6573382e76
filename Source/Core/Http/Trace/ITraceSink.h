#pragma once

namespace fltracing {

// A consumer of trace records. Only the question whether it wants records is known here; the operations
// that hand records over belong to the code that writes them.
class ITraceSink {
public:
    virtual ~ITraceSink() = default;

    // Whether the consumer currently takes records.
    virtual bool IsEnabled() const = 0;
};

}  // namespace fltracing
