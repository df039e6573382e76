#pragma once

#include <boost/thread/shared_mutex.hpp>
#include <boost/thread/tss.hpp>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

#include "Core/Helper/MainThread/IBlockableDispatcher.h"
#include "Core/Helper/MainThread/IDispatcher.h"

namespace flshared {

// Queues calls for a target dispatcher and runs them there in batches ("drains"), holding them back while
// any thread holds a read block, so that a reader sees no state change made by queued calls while it reads.
// Must be owned by a std::shared_ptr.
//
// A queued call must not acquire a read block of its own dispatcher, nor wait for a thread that is waiting
// to acquire one: the drain holds the block exclusively while its calls run.
class BlockableDispatcher : public IBlockableDispatcher,
                            public flclientbase::IDispatcher,
                            public std::enable_shared_from_this<BlockableDispatcher> {
public:
    // Throws std::invalid_argument for an empty target.
    explicit BlockableDispatcher(std::shared_ptr<flclientbase::IDispatcher> target);
    ~BlockableDispatcher() override;

    // The calling thread's read block: while the thread still holds one of this dispatcher it gets that
    // one again, so a thread holds at most one shared lock, however often it asks. Otherwise waits while a
    // drain runs. Throws std::bad_weak_ptr when the dispatcher is not owned by a shared pointer.
    std::shared_ptr<ReadBlock> AcquireReadBlock() override;

    // Appends the call to the queue; a drain on the target runs it in posting order once no read block is
    // held. Throws std::bad_weak_ptr when the dispatcher is not owned by a shared pointer.
    void Post(Call call) override;
    // Runs the call at once when IsCurrentThread is true (an empty call throws std::bad_function_call),
    // else Post.
    void Dispatch(Call call) override;
    // True on the target's thread, and on a thread that holds a read block of this dispatcher.
    bool IsCurrentThread() override;

    // The number of calls waiting for a drain.
    std::size_t QueuedCount() const;

    class ReadBlockImpl;

private:
    struct ThreadRecord;

    // Posts a drain job to the target; the job holds the dispatcher only weakly.
    void PostProcessingOfQueue();
    // The drain job's work, in the target's context.
    void ProcessQueue();
    // The calling thread's read block of this dispatcher, if it still exists.
    std::shared_ptr<ReadBlockImpl> CurrentThreadsReadBlock() const;

    const std::shared_ptr<flclientbase::IDispatcher> m_target;
    // Shared by the read blocks, which keep it alive: a block released after the dispatcher is gone still
    // unlocks a living mutex.
    const std::shared_ptr<boost::shared_mutex> m_block;
    mutable std::mutex m_queueMutex;
    std::list<Call> m_queue;
    // Per thread: a weak reference to the read block that thread holds. Freed when the thread ends.
    boost::thread_specific_ptr<ThreadRecord> m_threadRecord;
};

}  // namespace flshared
