#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/system/error_code.hpp>
#include <cstdint>
#include <functional>
#include <memory>

#include "Core/Helper/AsyncWrapper/IDeadlineTimer.h"
#include "Core/Helper/AsyncWrapper/IStrand.h"
#include "Core/Helper/Command/BCommand.h"

namespace flhelper {

// Sends one command through a caller-supplied send function and resends it, unchanged, when an attempt fails
// with an error that the derived class accepts (IsRetryable): at most `retryCount` times, at once or after
// the retry delay. The completion then gets the final outcome, exactly once; a handle released before it
// finished reports RCommand error 3 "Cancel" from its destructor.
//
// A handle lives while somebody holds it: its logic's registry, a posted Start/Stop, a pending delay wait or
// the user. A send in flight holds it only weakly, so a handle nobody else holds is released (and reports
// "Cancel") even while its sender still works on an attempt; that attempt's result is then dropped.
//
// Everything the handle does runs on a strand of its own on the given I/O service, so its state needs no
// lock. Derived classes decide which errors are retried and fix the retry count and delay.
class RetryHandle : public std::enable_shared_from_this<RetryHandle> {
public:
    // The end of one attempt: its error code and the reply.
    using SendCompletion = std::function<void(const boost::system::error_code& error, const BCommand& reply)>;
    // Makes one attempt: sends the command to the destination and calls the send completion once, from any
    // thread, when the attempt has ended. A sender that drops the completion without calling it is reported
    // as RCommand error 5 "Unknown error" (see RetryHandleScopeGuard). It must not throw.
    using Sender =
        std::function<void(const uint32_t& destination, const BCommand& command, SendCompletion completion)>;
    // The final outcome. The handle pointer is empty when the handle was released before it finished.
    using Completion = std::function<void(const boost::system::error_code& error, const BCommand& reply,
                                          const std::shared_ptr<RetryHandle>& handle)>;

    // Travels inside the send completion of one attempt. When the sender drops that completion without
    // calling it, the guard's destruction reports the attempt as failed with RCommand error 5, so the handle
    // never waits forever for it. Calling the completion disarms the guard.
    class RetryHandleScopeGuard {
    public:
        explicit RetryHandleScopeGuard(std::weak_ptr<RetryHandle> handle);
        RetryHandleScopeGuard(const RetryHandleScopeGuard&) = delete;
        RetryHandleScopeGuard& operator=(const RetryHandleScopeGuard&) = delete;
        ~RetryHandleScopeGuard();

        // Forget the handle: the attempt has reported its result.
        void Disarm() noexcept { m_handle.reset(); }

    private:
        std::weak_ptr<RetryHandle> m_handle;
    };

    // Copies everything and creates the strand and the delay timer on `ioService`; nothing is sent yet.
    // A delay of zero or less resends at once. Throws std::invalid_argument for an empty sender.
    RetryHandle(Sender sender, uint32_t destination, const BCommand& command, Completion completion,
                uint32_t retryCount, boost::asio::io_context& ioService,
                const boost::posix_time::time_duration& retryDelay);
    RetryHandle(const RetryHandle&) = delete;
    RetryHandle& operator=(const RetryHandle&) = delete;
    // Calls a completion that has not run yet with RCommand error 3 "Cancel", an empty reply and an empty
    // handle pointer.
    virtual ~RetryHandle();

    // Queues the first attempt on the handle's strand, holding the handle until it has run. The handle must
    // be owned by a shared pointer: otherwise throws std::bad_weak_ptr.
    void Start();
    // Queues the stop on the strand: no further resends, a pending delay is cancelled. Throws
    // std::bad_weak_ptr like Start.
    void Stop();

    uint32_t GetDestination() const noexcept { return m_destination; }
    const BCommand& GetCommand() const noexcept { return m_command; }

protected:
    // Whether a failed attempt with this error and reply may be resent.
    virtual bool IsRetryable(const boost::system::error_code& error, const BCommand& reply) = 0;
    // Makes the first attempt (nothing once the handle was stopped). Runs on the strand.
    virtual void StartInternal();
    // Blocks further resends and cancels a pending delay wait. Runs on the strand.
    virtual void StopInternal();
    // Decides, after an attempt ended, whether to resend (at once or after the delay) or to finish with the
    // attempt's result. Runs on the strand.
    virtual void HandleRetry(const boost::system::error_code& error, const BCommand& reply);

private:
    // The end of an attempt, on the strand. `guard` is empty when the attempt's guard reports a dropped send
    // completion.
    static void AckHandler(const boost::system::error_code& error, const BCommand& reply,
                           const std::weak_ptr<RetryHandle>& weakHandle,
                           const std::shared_ptr<RetryHandleScopeGuard>& guard);
    // The end of a delay wait, on the strand.
    void HandleTimer(const boost::system::error_code& error);
    // One attempt: a new guard, a send completion bound to the strand, the sender's call.
    void Send();
    // Hands the outcome to the completion once.
    void Finish(const boost::system::error_code& error, const BCommand& reply);

    uint32_t m_destination;
    BCommand m_command;
    Completion m_completion;
    uint32_t m_retriesRemaining;
    Sender m_sender;
    std::shared_ptr<flasyncwrapper::IStrand> m_strand;
    boost::posix_time::time_duration m_retryDelay;
    std::unique_ptr<flasyncwrapper::IDeadlineTimer> m_timer;
    bool m_stopped = false;
};

}  // namespace flhelper
