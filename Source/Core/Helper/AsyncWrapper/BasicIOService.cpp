#include "Core/Helper/AsyncWrapper/BasicIOService.h"

#include <atomic>
#include <boost/system/error_code.hpp>
#include <boost/thread/exceptions.hpp>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "Platform/Time/Clock.h"

namespace flasyncwrapper {
namespace {

constexpr int64_t kDefaultJoinTimeLimitMicroseconds = 5'000'000;
std::atomic<int64_t> g_joinTimeLimitMicroseconds{kDefaultJoinTimeLimitMicroseconds};

// The service whose io_context the current thread runs as a worker, so that Stop can refuse to join the
// thread it is called on.
thread_local const BasicIOService* t_workerOf = nullptr;

}  // namespace

BasicIOService::BasicIOService(unsigned long workerCount, WorkerHook hook) {
    if (!hook) throw std::invalid_argument("BasicIOService: the worker hook is empty");
    m_ioService = std::make_unique<boost::asio::io_context>();
    m_workGuard.emplace(boost::asio::make_work_guard(*m_ioService));
    m_workers.reserve(workerCount);
    m_nativeHandles.reserve(workerCount);
    try {
        for (unsigned long index = 0; index < workerCount; ++index) {
            m_workers.emplace_back([this, index, hook] { RunWorker(index, hook); });
            m_nativeHandles.push_back(m_workers.back().native_handle());
        }
    } catch (...) {
        // Joinable threads must not be destroyed: let the ones already running end before giving up.
        m_workGuard.reset();
        m_ioService->stop();
        for (auto& worker : m_workers) worker.join();
        DestroyThreads();
        throw;
    }
}

BasicIOService::~BasicIOService() {
    Stop();
    DestroyIOService();
}

boost::asio::io_context& BasicIOService::GetIOService() {
    if (!m_ioService) throw std::logic_error("BasicIOService: the I/O service was released");
    return *m_ioService;
}

void BasicIOService::RunWorker(unsigned long index, const WorkerHook& hook) {
    t_workerOf = this;
    hook(index);
    m_ioService->run();
    t_workerOf = nullptr;
}

void BasicIOService::Stop() {
    if (t_workerOf == this) {
        throw boost::thread_resource_error(
            static_cast<int>(boost::system::errc::resource_deadlock_would_occur),
            "boost thread: trying joining itself");
    }
    std::call_once(m_stopOnce, [this] { StopOnce(); });
}

void BasicIOService::StopOnce() {
    m_workGuard.reset();
    JoinWorkers();
    DestroyThreads();
}

void BasicIOService::JoinWorkers() {
    const boost::posix_time::time_duration limit = GetJoinTimeLimit();
    for (auto& worker : m_workers) {
        // The relative timed join waits on the monotonic clock.
        if (!worker.timed_join(limit)) {
            // Outstanding work (a pending timer, an open socket) would keep this worker in `run`: stop the
            // io_context so every worker returns after the handler it is running.
            m_ioService->stop();
            break;
        }
    }
    for (auto& worker : m_workers) {
        if (worker.joinable()) worker.join();
    }
}

void BasicIOService::DestroyThreads() {
    while (!m_workers.empty()) m_workers.pop_back();
    m_nativeHandles.clear();
}

void BasicIOService::ReleaseIOService() {
    Stop();
    DestroyIOService();
}

void BasicIOService::DestroyIOService() {
    m_workGuard.reset();
    if (!m_ioService) return;
    // Waits of the clock that still point at the io_context go unrun, like its queued handlers.
    flplatform::Clock::Get().DropWaits(*m_ioService);
    m_ioService.reset();
}

std::size_t BasicIOService::WorkerCount() const { return m_workers.size(); }

boost::posix_time::time_duration BasicIOService::GetJoinTimeLimit() {
    return boost::posix_time::microseconds(g_joinTimeLimitMicroseconds.load(std::memory_order_acquire));
}

void BasicIOService::SetJoinTimeLimitForTests(const boost::posix_time::time_duration& limit) {
    g_joinTimeLimitMicroseconds.store(limit.total_microseconds(), std::memory_order_release);
}

void BasicIOService::ResetJoinTimeLimitForTests() {
    g_joinTimeLimitMicroseconds.store(kDefaultJoinTimeLimitMicroseconds, std::memory_order_release);
}

}  // namespace flasyncwrapper
