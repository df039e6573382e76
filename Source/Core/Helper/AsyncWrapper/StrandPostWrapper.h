#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Core/Helper/AsyncWrapper/IStrand.h"

namespace flasyncwrapper {

// Routes a completion handler onto a strand: calling the wrapper binds copies of the arguments to a copy
// of the handler and posts that onto the strand. The handler therefore never runs on the calling thread,
// always later on the strand. Typical use is a socket or timer completion handler that holds only a weak
// reference to its owner.
template <typename Handler>
class StrandPostWrapper {
public:
    // Throws std::invalid_argument when the strand is null.
    StrandPostWrapper(std::shared_ptr<IStrand> strand, Handler handler)
        : m_strand(std::move(strand)), m_handler(std::move(handler)) {
        if (!m_strand) throw std::invalid_argument("StrandPostWrapper: the strand is null");
    }

    template <typename... Args>
    void operator()(Args&&... args) const {
        m_strand->Post(IStrand::Call([handler = m_handler, ... bound = std::decay_t<Args>(std::forward<Args>(
                                                               args))]() mutable { handler(bound...); }));
    }

private:
    std::shared_ptr<IStrand> m_strand;
    Handler m_handler;
};

// Deduces the handler type: `timer.AsyncWait(WrapForStrand(strand, handler))`.
template <typename Handler>
StrandPostWrapper<std::decay_t<Handler>> WrapForStrand(std::shared_ptr<IStrand> strand, Handler&& handler) {
    return StrandPostWrapper<std::decay_t<Handler>>(std::move(strand), std::forward<Handler>(handler));
}

}  // namespace flasyncwrapper
