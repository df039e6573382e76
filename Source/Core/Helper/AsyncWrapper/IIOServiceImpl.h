#pragma once

#include <boost/asio/io_context.hpp>

namespace flasyncwrapper {

// The owner of an io_context and the threads that run it.
class IIOServiceImpl {
public:
    virtual ~IIOServiceImpl() = default;

    // The owned io_context.
    virtual boost::asio::io_context& GetIOService() = 0;
    // Lets the workers finish and joins them; see BasicIOService::Stop.
    virtual void Stop() = 0;
    // Destroys the owned io_context; handlers still queued are destroyed without being run.
    virtual void ReleaseIOService() = 0;
};

}  // namespace flasyncwrapper
