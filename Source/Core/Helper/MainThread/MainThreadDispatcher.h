#pragma once

#include <memory>

#include "Core/Helper/MainThread/IDispatcher.h"

namespace flshared {

// The dispatcher of the main thread: a thin face of MainThreadCall's static functions, so that it works
// with whatever instance is installed (and logs and drops calls when none is).
class MainThreadDispatcher : public flclientbase::IDispatcher {
public:
    // The process-wide dispatcher, created on first use.
    static std::shared_ptr<MainThreadDispatcher> GetInstance();

    // MainThreadCall::Post.
    void Post(Call call) override;
    // MainThreadCall::Dispatch.
    void Dispatch(Call call) override;
    // MainThreadCall::IsMainThreadCurrent.
    bool IsCurrentThread() override;
};

}  // namespace flshared
