#include "Core/Helper/Threading/Thread.h"

#include <boost/format.hpp>
#include <boost/system/system_error.hpp>
#include <stdexcept>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Platform/Threads/ThreadControl.h"

Thread::Thread(Call call) {
    if (!call) throw std::invalid_argument("Thread: the call is empty");
    m_call = std::make_shared<const Call>(std::move(call));
}

Thread::~Thread() {
    weakJoin(true);
    // Only an interrupted join leaves the thread joinable here; it keeps its own share of the call, so
    // letting it run on detached is safe, whereas destroying a joinable thread object is not.
    if (m_thread.joinable()) m_thread.detach();
}

void Thread::Start() {
    if (m_thread.joinable()) {
        throw std::logic_error("Thread::Start: the previous thread is still joinable");
    }
    m_thread = boost::thread([call = m_call] { Run(call); });
}

void Thread::Run(const std::shared_ptr<const Call>& call) {
    try {
        (*call)();
    } catch (const boost::thread_interrupted&) {
        FL_LOG_FORMAT(LogLevelInfo,
                      boost::wformat(L"%1% - thread terminated by interruption") % L"operator()");
    }
}

bool Thread::weakJoin(bool detachOnDeadlock) {
    const boost::thread::id id = m_thread.get_id();
    if (m_thread.joinable() && id == boost::this_thread::get_id()) {
        // Joining itself would deadlock; the thread ends on its own once the call returns.
        m_thread.detach();
        FL_LOG_FORMAT(LogLevelInfo,
                      boost::wformat(L"%1% - thread %2% has succesfully detached itself") % L"weakJoin" % id);
        return true;
    }
    if (!m_thread.joinable()) return false;

    try {
        m_thread.join();
        return true;
    } catch (const boost::thread_interrupted&) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1% - interrupted during a join() call") % L"weakJoin");
        return false;
    } catch (const boost::system::system_error& error) {
        if (error.code() == boost::system::errc::invalid_argument) return true;
        if (error.code() == boost::system::errc::resource_deadlock_would_occur && detachOnDeadlock) {
            try {
                m_thread.detach();
            } catch (const boost::system::system_error&) {
                FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1% - thread has been already %2% detached") %
                                                 L"weakJoin" % id);
            }
        }
        return false;
    }
}

bool Thread::RaisePriorityToMax(boost::thread& thread) {
    // A thread object without a running (or at least unjoined) thread has no valid handle to ask.
    const bool raised =
        thread.joinable() && flplatform::ThreadControl::RaisePriorityToMax(thread.native_handle());
    if (!raised) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"Unable to increase the thread priority for thread %1%") % thread.get_id());
    }
    return raised;
}
