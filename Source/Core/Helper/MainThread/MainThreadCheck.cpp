#include "Core/Helper/MainThread/MainThreadCheck.h"

#include "Core/Helper/MainThread/MainThreadCall.h"

namespace flshared {

void CheckOnMainThread(const char* file, int line) noexcept {
    if (!MainThreadCall::IsMainThreadCurrent())
        flplatform::DCheckFailed(file, line, "not on the main thread");
}

}  // namespace flshared
