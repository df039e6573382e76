#include "Core/Helper/MainThread/BlockableDispatcher.h"

#include <boost/thread/locks.hpp>
#include <stdexcept>
#include <utility>

namespace flshared {

struct BlockableDispatcher::ThreadRecord {
    std::weak_ptr<ReadBlockImpl> readBlock;
};

// Holds the dispatcher's block in shared mode for as long as it exists.
class BlockableDispatcher::ReadBlockImpl : public IBlockableDispatcher::ReadBlock {
public:
    // Waits while a drain holds the block.
    ReadBlockImpl(std::shared_ptr<boost::shared_mutex> block, std::weak_ptr<BlockableDispatcher> dispatcher)
        : m_block(std::move(block)), m_lock(*m_block), m_dispatcher(std::move(dispatcher)) {}

    ~ReadBlockImpl() override {
        m_lock.unlock();
        // Calls held back by this block run once the last block is gone.
        if (auto dispatcher = m_dispatcher.lock()) dispatcher->PostProcessingOfQueue();
    }

    // Compares the owners, so a block of an earlier dispatcher that lived at the same address never counts.
    bool BelongsTo(const std::weak_ptr<const BlockableDispatcher>& dispatcher) const {
        return !m_dispatcher.owner_before(dispatcher) && !dispatcher.owner_before(m_dispatcher);
    }

private:
    const std::shared_ptr<boost::shared_mutex> m_block;
    boost::shared_lock<boost::shared_mutex> m_lock;
    const std::weak_ptr<BlockableDispatcher> m_dispatcher;
};

BlockableDispatcher::BlockableDispatcher(std::shared_ptr<flclientbase::IDispatcher> target)
    : m_target(std::move(target)), m_block(std::make_shared<boost::shared_mutex>()) {
    if (!m_target) throw std::invalid_argument("BlockableDispatcher: the target dispatcher is missing");
}

BlockableDispatcher::~BlockableDispatcher() = default;

std::shared_ptr<IBlockableDispatcher::ReadBlock> BlockableDispatcher::AcquireReadBlock() {
    ThreadRecord* record = m_threadRecord.get();
    if (!record) {
        record = new ThreadRecord;
        m_threadRecord.reset(record);
    }
    if (auto held = record->readBlock.lock(); held && held->BelongsTo(weak_from_this())) return held;

    std::shared_ptr<BlockableDispatcher> self = shared_from_this();
    auto block = std::make_shared<ReadBlockImpl>(m_block, std::weak_ptr<BlockableDispatcher>(self));
    record->readBlock = block;
    return block;
}

void BlockableDispatcher::Post(Call call) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(m_queueMutex);
        wasEmpty = m_queue.empty();
        m_queue.push_back(std::move(call));
    }
    // A non-empty queue already has a drain scheduled, or waits for the release of a read block.
    if (wasEmpty) PostProcessingOfQueue();
}

void BlockableDispatcher::Dispatch(Call call) {
    if (IsCurrentThread()) {
        call();
        return;
    }
    Post(std::move(call));
}

bool BlockableDispatcher::IsCurrentThread() {
    return m_target->IsCurrentThread() || CurrentThreadsReadBlock() != nullptr;
}

std::size_t BlockableDispatcher::QueuedCount() const {
    std::lock_guard lock(m_queueMutex);
    return m_queue.size();
}

std::shared_ptr<BlockableDispatcher::ReadBlockImpl> BlockableDispatcher::CurrentThreadsReadBlock() const {
    const ThreadRecord* record = m_threadRecord.get();
    if (!record) return nullptr;
    auto held = record->readBlock.lock();
    if (!held || !held->BelongsTo(weak_from_this())) return nullptr;
    return held;
}

void BlockableDispatcher::PostProcessingOfQueue() {
    std::weak_ptr<BlockableDispatcher> weakSelf;
    {
        std::shared_ptr<BlockableDispatcher> self = shared_from_this();
        weakSelf = self;
    }
    m_target->Post([weakSelf] {
        if (auto self = weakSelf.lock()) self->ProcessQueue();
    });
}

void BlockableDispatcher::ProcessQueue() {
    // A read block, or another drain, holds the block: the calls stay queued until the next trigger (a
    // post to the empty queue or the release of a read block).
    boost::unique_lock<boost::shared_mutex> exclusive(*m_block, boost::try_to_lock);
    if (!exclusive.owns_lock()) return;

    // Calls posted while the drain runs are picked up by the same drain.
    for (;;) {
        std::list<Call> batch;
        {
            std::lock_guard lock(m_queueMutex);
            batch.swap(m_queue);
        }
        if (batch.empty()) break;
        while (!batch.empty()) {
            Call call = std::move(batch.front());
            batch.pop_front();
            try {
                call();
            } catch (...) {
                // The calls after the failing one keep their place at the head of the queue and run in a
                // later drain, instead of being lost with the failing call's exception.
                bool requeued = false;
                {
                    std::lock_guard lock(m_queueMutex);
                    requeued = !batch.empty() || !m_queue.empty();
                    m_queue.splice(m_queue.begin(), batch);
                }
                exclusive.unlock();
                if (requeued) PostProcessingOfQueue();
                throw;
            }
        }
    }
}

}  // namespace flshared
