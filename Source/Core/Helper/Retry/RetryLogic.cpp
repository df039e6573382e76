#include "Core/Helper/Retry/RetryLogic.h"

#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flhelper {

RetryHandle::Completion RetryLogic::Wrap(CallerCompletion completion) {
    return [completion = std::move(completion), weakLogic = weak_from_this()](
               const boost::system::error_code& error, const BCommand& reply,
               const std::shared_ptr<RetryHandle>& handle) {
        if (handle) {
            if (const std::shared_ptr<RetryLogic> logic = weakLogic.lock()) logic->RemoveHandle(handle);
        }
        if (completion) completion(error, reply);
    };
}

bool RetryLogic::AddHandle(const std::shared_ptr<RetryHandle>& handle) {
    if (!handle) return false;
    flplatform::MutexLock lock(m_mutex);
    if (m_stopped) return false;
    m_handles.insert(handle);
    return true;
}

void RetryLogic::Shutdown() {
    std::set<std::shared_ptr<RetryHandle>, std::owner_less<std::shared_ptr<RetryHandle>>> handles;
    {
        flplatform::MutexLock lock(m_mutex);
        m_stopped = true;
        handles.swap(m_handles);
    }
    // Outside the mutex: a handle's completion takes it to unregister. Each posted stop holds its handle;
    // once it has run, a handle nobody else holds is released and completes its caller with "Cancel".
    for (const std::shared_ptr<RetryHandle>& handle : handles) handle->Stop();
}

bool RetryLogic::IsStopped() const {
    flplatform::MutexLock lock(m_mutex);
    return m_stopped;
}

std::size_t RetryLogic::GetHandleCount() const {
    flplatform::MutexLock lock(m_mutex);
    return m_handles.size();
}

bool RetryLogic::RegisterAndStart(const std::shared_ptr<RetryHandle>& handle) {
    if (!AddHandle(handle)) return false;
    handle->Start();
    return true;
}

void RetryLogic::RemoveHandle(const std::shared_ptr<RetryHandle>& handle) {
    flplatform::MutexLock lock(m_mutex);
    m_handles.erase(handle);
}

}  // namespace flhelper
