#include "Core/Helper/Retry/RetryHandle.h"

#include <boost/date_time/posix_time/time_formatters.hpp>
#include <boost/format.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"
#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/StrandPostWrapper.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace {

// "<category name>:<value>", e.g. "RCommand:1".
std::wstring ErrorText(const boost::system::error_code& error) {
    return flstd::Utf8ToWide(error.category().name()) + L":" + std::to_wstring(error.value());
}

// "00:00:02", with a fractional part only when it is not zero.
std::wstring DurationText(const boost::posix_time::time_duration& duration) {
    return flstd::Utf8ToWide(boost::posix_time::to_simple_string(duration));
}

bool IsImmediate(const boost::posix_time::time_duration& delay) {
    return delay.is_not_a_date_time() || delay <= boost::posix_time::time_duration(0, 0, 0);
}

}  // namespace

// --- RetryHandleScopeGuard ---

RetryHandle::RetryHandleScopeGuard::RetryHandleScopeGuard(std::weak_ptr<RetryHandle> handle)
    : m_handle(std::move(handle)) {}

RetryHandle::RetryHandleScopeGuard::~RetryHandleScopeGuard() {
    // Still armed: the sender dropped the attempt's completion without calling it.
    const std::shared_ptr<RetryHandle> handle = m_handle.lock();
    if (!handle) return;
    // Always queued, never run inline: the completion may be dropped inside the sender, which runs on the
    // strand, and a resend from there would re-enter the sender.
    handle->m_strand->Post([weakHandle = m_handle] {
        AckHandler(flrcmd::MakeRCommandErrorCode(flrcmd::RCommandError::UnknownError), BCommand(), weakHandle,
                   nullptr);
    });
}

// --- RetryHandle ---

RetryHandle::RetryHandle(Sender sender, uint32_t destination, const BCommand& command, Completion completion,
                         uint32_t retryCount, boost::asio::io_context& ioService,
                         const boost::posix_time::time_duration& retryDelay)
    : m_destination(destination),
      m_command(command),
      m_completion(std::move(completion)),
      m_retriesRemaining(retryCount),
      m_sender(std::move(sender)),
      m_strand(std::make_shared<flasyncwrapper::AsioStrand>(ioService, "RetryHandle")),
      m_retryDelay(retryDelay),
      m_timer(std::make_unique<flasyncwrapper::AsioDeadlineTimer>(ioService)) {
    if (!m_sender) throw std::invalid_argument("RetryHandle: the sender is empty");
}

RetryHandle::~RetryHandle() {
    // Released before it finished (stopped, or dropped by everybody): the caller still learns of it.
    Completion completion = std::exchange(m_completion, nullptr);
    if (completion) {
        completion(flrcmd::MakeRCommandErrorCode(flrcmd::RCommandError::Cancel), BCommand(), nullptr);
    }
}

void RetryHandle::Start() {
    std::shared_ptr<RetryHandle> self = shared_from_this();
    m_strand->Post([self] { self->StartInternal(); });
}

void RetryHandle::Stop() {
    std::shared_ptr<RetryHandle> self = shared_from_this();
    m_strand->Post([self] { self->StopInternal(); });
}

void RetryHandle::StartInternal() {
    // A stop that overtook the start (a shutdown racing with a new send) leaves nothing to send.
    if (m_stopped) return;
    Send();
}

void RetryHandle::StopInternal() {
    m_stopped = true;
    m_timer->Cancel();
}

void RetryHandle::Send() {
    auto guard = std::make_shared<RetryHandleScopeGuard>(weak_from_this());
    // Holds the handle only weakly: a send in flight does not keep a released handle alive.
    SendCompletion completion = [strand = m_strand, weakHandle = weak_from_this(), guard](
                                    const boost::system::error_code& error, const BCommand& reply) {
        strand->Dispatch([error, reply, weakHandle, guard] { AckHandler(error, reply, weakHandle, guard); });
    };
    m_sender(m_destination, m_command, std::move(completion));
}

void RetryHandle::AckHandler(const boost::system::error_code& error, const BCommand& reply,
                             const std::weak_ptr<RetryHandle>& weakHandle,
                             const std::shared_ptr<RetryHandleScopeGuard>& guard) {
    if (guard) {
        guard->Disarm();
    } else {
        FL_LOG(
            LogLevelCritical,
            L"RetryHandle::AckHandler: got fired by Scopeguard, this should never happen! You got saved by "
            L"the safety net");
    }
    if (const std::shared_ptr<RetryHandle> handle = weakHandle.lock()) handle->HandleRetry(error, reply);
}

void RetryHandle::HandleRetry(const boost::system::error_code& error, const BCommand& reply) {
    if (error.value() != 0) {
        if (m_retriesRemaining != 0 && IsRetryable(error, reply) && !m_stopped) {
            if (IsImmediate(m_retryDelay)) {
                FL_LOG_FORMAT(
                    LogLevelInfo,
                    boost::wformat(L"RetryHandle::HandleRetry(): Trying resend to %1% failed with error "
                                   L"%2%, retrying (%3% retries remaining) BCmd: %4%") %
                        m_destination % ErrorText(error) % m_retriesRemaining % m_command.ToString());
                --m_retriesRemaining;
                Send();
                return;
            }
            FL_LOG_FORMAT(
                LogLevelInfo,
                boost::wformat(L"RetryHandle::HandleRetry(): Trying resend to %1% failed with error %2%, "
                               L"waiting %3% (%4% retries remaining) BCmd: %5%") %
                    m_destination % ErrorText(error) % DurationText(m_retryDelay) % m_retriesRemaining %
                    m_command.ToString());
            m_timer->ExpiresFromNow(m_retryDelay);
            // The pending wait keeps the handle alive until the delay ends or the stop cancels it.
            m_timer->AsyncWait(flasyncwrapper::WrapForStrand(
                m_strand, [self = shared_from_this()](const boost::system::error_code& waitError) {
                    self->HandleTimer(waitError);
                }));
            return;
        }
        FL_LOG_FORMAT(
            LogLevelInfo,
            boost::wformat(L"RetryHandle::HandleRetry(): Trying resend to %1% failed with error %2%, "
                           L"not retrying (%3% retries would remain) BCmd: %4%") %
                m_destination % ErrorText(error) % m_retriesRemaining % m_command.ToString());
    }
    Finish(error, reply);
}

void RetryHandle::HandleTimer(const boost::system::error_code& error) {
    // Cancelled or stopped: nothing more; the destructor reports "Cancel" once the handle is released.
    if (error || m_stopped) return;
    FL_LOG_FORMAT(
        LogLevelInfo,
        boost::wformat(L"RetryHandle::HandleTimer(): Resending to %1%, Bcmd: %2%, (%3% retries remaining)") %
            m_destination % m_command.ToString() % m_retriesRemaining);
    --m_retriesRemaining;
    Send();
}

void RetryHandle::Finish(const boost::system::error_code& error, const BCommand& reply) {
    Completion completion = std::exchange(m_completion, nullptr);
    if (completion) completion(error, reply, shared_from_this());
}

}  // namespace flhelper
