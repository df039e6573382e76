#pragma once

#include <memory>

namespace flshared {

// A dispatcher whose queued calls can be held back while a reader looks at the state they change.
class IBlockableDispatcher {
public:
    // While any shared reference to a read block exists, no queued call of its dispatcher runs.
    class ReadBlock {
    public:
        ReadBlock() = default;
        ReadBlock(const ReadBlock&) = delete;
        ReadBlock& operator=(const ReadBlock&) = delete;
        virtual ~ReadBlock() = default;
    };

    IBlockableDispatcher() = default;
    IBlockableDispatcher(const IBlockableDispatcher&) = delete;
    IBlockableDispatcher& operator=(const IBlockableDispatcher&) = delete;
    virtual ~IBlockableDispatcher() = default;

    // A read block for the calling thread; a thread asking again while it holds one gets the same block.
    virtual std::shared_ptr<ReadBlock> AcquireReadBlock() = 0;
};

}  // namespace flshared
