#pragma once

#include <boost/system/error_code.hpp>

#include "Core/Http/Interface/IHttpRequest.h"

namespace flhttp {

// What the client needs of its requests besides the public request interface. Every operation runs on the
// client's strand.
class IHttpRequestImpl : public IHttpRequest {
public:
    ~IHttpRequestImpl() override = default;

    // The client gave the request a slot: set up and attach the transfer.
    virtual void InternalStart() = 0;
    // Resumes a streamed body that its read callback paused.
    virtual void InternalResumeRequestBody() = 0;
    // Ends the request as "Cancelled" with error 13 "request cancelled" (nothing when already final).
    virtual void InternalCancel() = 0;
    // The retry delay ended (or its timer was cancelled).
    virtual void OnRetryTimer(const boost::system::error_code& error) = 0;
};

}  // namespace flhttp
