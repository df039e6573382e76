#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/io_context_strand.hpp>
#include <type_traits>
#include <utility>

#include "Platform/Time/CountedCall.h"

namespace flasyncwrapper {

// An executor over an io_context strand that counts every function handed to it in the work counter
// (flplatform::WorkCounter) until it has run and is destroyed. Completion handlers bound to it with
// boost::asio::bind_executor are counted from the moment their operation hands them to the strand; while
// the operation waits (for a socket, say) nothing is counted. Copies refer to the same strand.
class CountingStrandExecutor {
public:
    explicit CountingStrandExecutor(const boost::asio::io_context::strand& strand) : m_strand(strand) {}

    boost::asio::io_context& context() const noexcept { return m_strand.context(); }
    void on_work_started() const noexcept { m_strand.on_work_started(); }
    void on_work_finished() const noexcept { m_strand.on_work_finished(); }

    // Runs the function inside the call when the calling thread runs a handler of the strand, otherwise
    // queues it.
    template <typename Function, typename Allocator>
    void dispatch(Function&& function, const Allocator& allocator) const {
        m_strand.dispatch(flplatform::MakeCounted(std::forward<Function>(function)), allocator);
    }
    template <typename Function, typename Allocator>
    void post(Function&& function, const Allocator& allocator) const {
        m_strand.post(flplatform::MakeCounted(std::forward<Function>(function)), allocator);
    }
    template <typename Function, typename Allocator>
    void defer(Function&& function, const Allocator& allocator) const {
        m_strand.defer(flplatform::MakeCounted(std::forward<Function>(function)), allocator);
    }

    bool running_in_this_thread() const noexcept { return m_strand.running_in_this_thread(); }

    friend bool operator==(const CountingStrandExecutor& a, const CountingStrandExecutor& b) noexcept {
        return a.m_strand == b.m_strand;
    }
    friend bool operator!=(const CountingStrandExecutor& a, const CountingStrandExecutor& b) noexcept {
        return !(a == b);
    }

private:
    // A copy of the strand refers to the same queue and stays valid after the AsioStrand that made it.
    boost::asio::io_context::strand m_strand;
};

}  // namespace flasyncwrapper
