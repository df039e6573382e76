#pragma once

#include <memory>

#include "Core/Helper/MainThread/IDispatcher.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace flclientbase {

// A dispatcher over a strand of its own on the process-wide I/O service: the calls it is handed never run
// concurrently and run in the order they were handed over, on the service's worker threads. Create it with
// std::make_shared; destroy it before the process-wide service goes.
class IOServiceStrandDispatcher : public IDispatcher {
public:
    // Makes the strand, named "IOServiceStrandDispatcher", on the process-wide I/O service.
    IOServiceStrandDispatcher();
    ~IOServiceStrandDispatcher() override;

    // Queues the call on the strand; it never runs inside Post.
    void Post(Call call) override;
    // Runs the call inline when the calling thread runs a call of the strand, else queues it.
    void Dispatch(Call call) override;
    // Whether the calling thread runs a call of the strand.
    bool IsCurrentThread() override;

private:
    const std::unique_ptr<flasyncwrapper::AsioStrand> m_strand;
};

}  // namespace flclientbase
