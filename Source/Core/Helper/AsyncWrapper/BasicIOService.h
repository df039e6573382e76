#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOServiceImpl.h"

namespace flasyncwrapper {

// An io_context with a pool of worker threads that run it. A work guard keeps the workers in `run` while
// the queue is idle, until Stop.
class BasicIOService : public IIOServiceImpl {
public:
    // Called on each worker, with its index, before it starts running the io_context.
    using WorkerHook = std::function<void(unsigned long)>;

    // Creates the io_context and starts `workerCount` workers, index 0 first. Throws
    // std::invalid_argument for an empty hook, and boost::thread_resource_error when a thread cannot be
    // started (the workers started until then are stopped and joined first).
    BasicIOService(unsigned long workerCount, WorkerHook hook);

    // Stops the service first when that has not happened yet, so the workers are always joined.
    ~BasicIOService() override;

    BasicIOService(const BasicIOService&) = delete;
    BasicIOService& operator=(const BasicIOService&) = delete;

    // Throws std::logic_error after ReleaseIOService.
    boost::asio::io_context& GetIOService() override;

    // Runs once; further calls return at once. Releases the work guard and joins the workers in creation
    // order, each for at most the join time limit. At the first worker that does not end in time the
    // io_context is stopped (queued handlers are then not run) and the remaining workers are joined
    // without a limit. Called on one of this service's own workers it throws boost::thread_resource_error
    // ("boost thread: trying joining itself") and changes nothing.
    void Stop() override;

    // Stops the service when that has not happened yet, then destroys the io_context; handlers still
    // queued are destroyed without being run.
    void ReleaseIOService() override;

    // The number of worker threads that have not been joined yet (ask from the owner's thread).
    std::size_t WorkerCount() const;

    // How long Stop waits for each worker before it stops the io_context: 5 seconds.
    static boost::posix_time::time_duration GetJoinTimeLimit();
    // Tests only: a shorter limit, and back to 5 seconds (ResetGlobalIOServiceForTests does that too).
    static void SetJoinTimeLimitForTests(const boost::posix_time::time_duration& limit);
    static void ResetJoinTimeLimitForTests();

private:
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    void RunWorker(unsigned long index, const WorkerHook& hook);
    void StopOnce();
    void JoinWorkers();
    void DestroyThreads();
    void DestroyIOService();

    std::once_flag m_stopOnce;
    std::unique_ptr<boost::asio::io_context> m_ioService;
    std::optional<WorkGuard> m_workGuard;
    std::vector<boost::thread> m_workers;
    std::vector<boost::thread::native_handle_type> m_nativeHandles;
};

}  // namespace flasyncwrapper
