#include "Platform/MainQueue/Dispatch.h"

#include <exception>
#include <future>
#include <memory>
#include <utility>

namespace flplatform {

bool DispatchSync(MainLoop& loop, std::function<void()> call) {
    // Only the queued job owns the promise: when the loop drops the job, the promise goes with it and the
    // waiter learns so (broken promise) instead of waiting for ever.
    auto promise = std::make_shared<std::promise<void>>();
    auto done = promise->get_future();
    auto ranFlag = std::make_shared<bool>(false);
    loop.Post([promise = std::move(promise), ranFlag, call = std::move(call)]() mutable {
        *ranFlag = true;
        try {
            call();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    try {
        done.get();
    } catch (const std::future_error& error) {
        // A broken promise that the call did not throw itself means the job was dropped unrun.
        if (error.code() == std::future_errc::broken_promise && !*ranFlag) return false;
        throw;
    }
    return true;
}

}  // namespace flplatform
