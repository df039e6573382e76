#include "Core/InterProcess/Base/CommandDispatcher.h"

#include <algorithm>
#include <boost/format.hpp>
#include <mutex>

#include "Core/Helper/Logging/Logging.h"
#include "Platform/Threads/MutexLock.h"

namespace flinterprocessbase {

namespace {

// The dispatchers whose hold the running thread has taken, innermost last. A handler that dispatches
// again on the same thread must neither take the hold a second time nor wait for the exclusive hold.
thread_local std::vector<const void*> t_heldDispatchers;

class HeldMark {
public:
    explicit HeldMark(const void* dispatcher) : m_dispatcher(dispatcher) {
        t_heldDispatchers.push_back(dispatcher);
    }
    HeldMark(const HeldMark&) = delete;
    HeldMark& operator=(const HeldMark&) = delete;
    ~HeldMark() {
        const auto found = std::find(t_heldDispatchers.rbegin(), t_heldDispatchers.rend(), m_dispatcher);
        if (found != t_heldDispatchers.rend()) t_heldDispatchers.erase(std::next(found).base());
    }

private:
    const void* m_dispatcher;
};

}  // namespace

template <class Handler, class... Extra>
CommandDispatcher<Handler, Extra...>::CommandDispatcher() = default;

template <class Handler, class... Extra>
CommandDispatcher<Handler, Extra...>::~CommandDispatcher() = default;

template <class Handler, class... Extra>
bool CommandDispatcher<Handler, Extra...>::IsHeldByThisThread() const {
    return std::find(t_heldDispatchers.begin(), t_heldDispatchers.end(), this) != t_heldDispatchers.end();
}

template <class Handler, class... Extra>
void CommandDispatcher<Handler, Extra...>::RegisterHandler(const std::set<uint8_t>& commandTypes,
                                                           const Entry& entry) {
    if (!IsHeldByThisThread()) {
        std::unique_lock lock(m_mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            HeldMark mark(this);
            RemoveExpiredEntries();
            RegisterHandlerForCommand(commandTypes, entry);
            return;
        }
    }
    flplatform::MutexLock pendingLock(m_pendingMutex);
    m_pending.push_back({commandTypes, entry});
}

template <class Handler, class... Extra>
void CommandDispatcher<Handler, Extra...>::SetDefaultHandler(Entry entry) {
    flplatform::MutexLock lock(m_defaultMutex);
    m_defaultHandler = std::move(entry);
}

template <class Handler, class... Extra>
std::size_t CommandDispatcher<Handler, Extra...>::GetEntryCount(uint8_t commandType) const {
    std::shared_lock lock(m_mutex, std::defer_lock);
    if (!IsHeldByThisThread()) lock.lock();
    const auto found = m_handlers.find(commandType);
    return found == m_handlers.end() ? 0 : found->second.size();
}

template <class Handler, class... Extra>
void CommandDispatcher<Handler, Extra...>::RegisterHandlerForCommand(const std::set<uint8_t>& commandTypes,
                                                                     const Entry& entry) {
    for (const uint8_t commandType : commandTypes) {
        auto& entries = m_handlers[commandType];
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&entry](const Entry& held) { return held.IsSameHandler(entry); });
        if (known) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"IpcCommandDispatcher::RegisterHandlerForCommand: This "
                                         L"Handler for CommandType: %1% was already registered") %
                              static_cast<unsigned>(commandType));
            continue;
        }
        entries.insert(entry);
    }
}

template <class Handler, class... Extra>
void CommandDispatcher<Handler, Extra...>::ApplyPendingRegistrations() {
    std::vector<PendingRegistration> pending;
    {
        flplatform::MutexLock pendingLock(m_pendingMutex);
        pending.swap(m_pending);
    }
    for (const auto& registration : pending)
        RegisterHandlerForCommand(registration.commandTypes, registration.entry);
}

template <class Handler, class... Extra>
void CommandDispatcher<Handler, Extra...>::RemoveExpiredEntries() {
    if (!m_expiredSeen.exchange(false)) return;
    for (auto type = m_handlers.begin(); type != m_handlers.end();) {
        std::erase_if(type->second, [](const Entry& entry) { return entry.handler.expired(); });
        type = type->second.empty() ? m_handlers.erase(type) : std::next(type);
    }
}

template <class Handler, class... Extra>
bool CommandDispatcher<Handler, Extra...>::CallHandlers(const std::shared_ptr<flhelper::BCommand>& command,
                                                        Extra&... extra) {
    bool called = false;
    const auto found = m_handlers.find(command->GetCommandType());
    if (found != m_handlers.end()) {
        bool handled = false;
        int32_t currentPriority = 0;
        for (const Entry& entry : found->second) {
            if (handled && entry.priority != currentPriority) break;
            if (!handled) currentPriority = entry.priority;
            const auto handler = entry.handler.lock();
            if (!handler) {
                // Removed under the exclusive hold, which this walk must not change the set without.
                m_expiredSeen = true;
                continue;
            }
            if (handler->HandleIpcCommand(command, extra...)) handled = true;
            called = true;
        }
    }
    return called;
}

template <class Handler, class... Extra>
bool CommandDispatcher<Handler, Extra...>::HandleCommand(std::shared_ptr<flhelper::BCommand> command,
                                                         Extra... extra) {
    if (!command) return false;
    const bool nested = IsHeldByThisThread();

    if (!nested) {
        bool pending = false;
        {
            flplatform::MutexLock pendingLock(m_pendingMutex);
            pending = !m_pending.empty();
        }
        // The pending-registrations mutex is not held while waiting for the exclusive hold: a handler of a
        // running dispatch may be queueing a registration under it.
        if (pending) {
            std::unique_lock exclusive(m_mutex);
            HeldMark mark(this);
            RemoveExpiredEntries();
            ApplyPendingRegistrations();
        }
    }

    bool called = false;
    {
        std::shared_lock shared(m_mutex, std::defer_lock);
        if (!nested) shared.lock();
        HeldMark mark(this);
        called = CallHandlers(command, extra...);
    }

    if (!nested && m_expiredSeen) {
        // Without waiting: a dispatch running elsewhere leaves the removal to the next exclusive hold.
        std::unique_lock exclusive(m_mutex, std::try_to_lock);
        if (exclusive.owns_lock()) {
            HeldMark mark(this);
            RemoveExpiredEntries();
        }
    }

    if (!called) {
        std::shared_ptr<Handler> defaultHandler;
        {
            flplatform::MutexLock lock(m_defaultMutex);
            defaultHandler = m_defaultHandler.handler.lock();
        }
        if (defaultHandler) {
            defaultHandler->HandleIpcCommand(command, extra...);
            called = true;
        }
    }
    return called;
}

template class CommandDispatcher<IIpcCommandHandler>;
template class CommandDispatcher<INetworkIPCCommandHandler,
                                 std::shared_ptr<flprocessconnector::IProcessConnector>>;

}  // namespace flinterprocessbase
