#pragma once

#include <boost/system/error_code.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <set>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Retry/RetryHandle.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flhelper {

// The registry of the retry handles of one owner, which can stop them all at once (Shutdown). Derived logics
// add their own send operation, in this order: wrap the caller's completion (Wrap), create the derived
// handle with it, then RegisterAndStart. A handle that is not registered (the logic was shut down) must not
// be started: dropping it completes the caller with RCommand error 3 "Cancel".
//
// The logic must be owned by a shared pointer for Wrap to unregister finished handles.
class RetryLogic : public std::enable_shared_from_this<RetryLogic> {
public:
    // What the caller of a send gets: the final error code and reply.
    using CallerCompletion =
        std::function<void(const boost::system::error_code& error, const BCommand& reply)>;

    RetryLogic() = default;
    RetryLogic(const RetryLogic&) = delete;
    RetryLogic& operator=(const RetryLogic&) = delete;
    virtual ~RetryLogic() = default;

    // A handle completion that unregisters the finished handle (when there is one and this logic still
    // exists) and then calls `completion` (when not empty), also after this logic is gone.
    RetryHandle::Completion Wrap(CallerCompletion completion);

    // Registers the handle unless the logic was shut down (or the handle is null); answers whether it did.
    // The test and the insertion are one step under the mutex, so a handle is either registered before
    // Shutdown takes the set (and stopped by it) or not registered at all.
    bool AddHandle(const std::shared_ptr<RetryHandle>& handle);

    // Marks the logic stopped, takes every registered handle out and stops each (outside the mutex). Handles
    // nobody else holds are then released and complete their callers with "Cancel".
    void Shutdown();

    bool IsStopped() const;
    // The number of registered handles.
    std::size_t GetHandleCount() const;

protected:
    // AddHandle, then Start when the handle was registered; answers whether it was.
    bool RegisterAndStart(const std::shared_ptr<RetryHandle>& handle);
    void RemoveHandle(const std::shared_ptr<RetryHandle>& handle);

private:
    mutable flplatform::AnnotatedMutex m_mutex{"RetryLogic"};
    bool m_stopped FL_GUARDED_BY(m_mutex) = false;
    // Ordered by owner (control block), as the handles are shared.
    std::set<std::shared_ptr<RetryHandle>, std::owner_less<std::shared_ptr<RetryHandle>>> m_handles
        FL_GUARDED_BY(m_mutex);
};

}  // namespace flhelper
