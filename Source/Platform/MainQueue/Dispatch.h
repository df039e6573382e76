#pragma once

#include <functional>

#include "Platform/MainQueue/MainLoop.h"

namespace flplatform {

// Queues the call on the loop and blocks until the loop's thread has run it. Answers true when the call
// ran; an exception thrown by the call is passed on to the caller and the loop goes on. Answers false when
// the loop dropped the call without running it (a test reset).
//
// Never call it on the loop's own thread, nor from a thread that the loop's thread is waiting for: the
// caller would wait for ever.
bool DispatchSync(MainLoop& loop, std::function<void()> call);

}  // namespace flplatform
