#pragma once

#include "Platform/Threads/DCheck.h"

// FL_DCHECK_RUN_ON_MAIN(): the calling thread must be the main thread (MainThreadCall::IsMainThreadCurrent);
// otherwise the process ends with the file, the line and "not on the main thread". Nothing in a release
// build.

namespace flshared {

// Ends the process unless the calling thread is the main thread.
void CheckOnMainThread(const char* file, int line) noexcept;

}  // namespace flshared

#if FL_DCHECK_IS_ON
#define FL_DCHECK_RUN_ON_MAIN() ::flshared::CheckOnMainThread(__FILE__, __LINE__)
#else
#define FL_DCHECK_RUN_ON_MAIN() static_cast<void>(0)
#endif
