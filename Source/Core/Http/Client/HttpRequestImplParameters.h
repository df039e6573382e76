#pragma once

#include "Core/Http/Interface/HttpRequestData.h"
#include "Core/Http/Interface/RequestCallbacks.h"

namespace flhttp {

// What one start of a request hands over: its callbacks, its description and, for a streamed body, the read
// and rewind callbacks.
struct HttpRequestImplParameters {
    RequestCallbacks callbacks;
    HttpRequestData data;
    RequestReadCallback readCallback;
    RequestRewindCallback rewindCallback;
};

}  // namespace flhttp
