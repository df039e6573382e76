#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/IIpcCommandHandler.h"
#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flprocessconnector {
class IProcessConnector;
}

namespace flinterprocessbase {

// Hands the commands of one command class to the handlers registered for their command type.
//
// The handlers of a type are offered a command in the order of their priority, lowest first: every live
// handler of the lowest level is called, and the next level only while none has returned true. A type
// without a live handler goes to the default handler, if one is set. Handlers are held weakly; the entries
// of a destroyed handler are removed when a dispatch meets them.
//
// Any thread may dispatch, also several at once; registrations wait for running dispatches, and one made
// while a dispatch runs (from a handler, say) takes effect at the start of the next dispatch. A handler may
// dispatch again on the same thread (a command for the own process is handled at once); such a nested
// dispatch applies no pending registration and removes nothing, which keeps it from waiting for itself.
//
// `Extra` are the arguments besides the command that the handlers receive: none for this process's
// inter-process object, the sending connector for the network side's hub.
template <class Handler, class... Extra>
class CommandDispatcher {
public:
    using Entry = BasicPrioritizedHandler<Handler>;

    CommandDispatcher();
    CommandDispatcher(const CommandDispatcher&) = delete;
    CommandDispatcher& operator=(const CommandDispatcher&) = delete;
    virtual ~CommandDispatcher();

    // Offers the command to the handlers of its type; true when at least one handler, or the default
    // handler, was called (whatever the default handler answered). An empty command goes nowhere.
    virtual bool HandleCommand(std::shared_ptr<flhelper::BCommand> command, Extra... extra);

    // Registers the entry for each of the types. A handler already registered for a type keeps its first
    // registration there (logged at 300). While a dispatch runs the registration is kept for the next one.
    void RegisterHandler(const std::set<uint8_t>& commandTypes, const Entry& entry);

    // Replaces the handler that gets the commands of types without a live handler.
    void SetDefaultHandler(Entry entry);

    // The entries held for the type, those of destroyed handlers not yet removed included.
    std::size_t GetEntryCount(uint8_t commandType) const;

private:
    struct PendingRegistration {
        std::set<uint8_t> commandTypes;
        Entry entry;
    };

    // These three run with the hold taken exclusively.
    void RegisterHandlerForCommand(const std::set<uint8_t>& commandTypes, const Entry& entry);
    void ApplyPendingRegistrations();
    void RemoveExpiredEntries();
    // Runs with the hold taken shared (or exclusively).
    bool CallHandlers(const std::shared_ptr<flhelper::BCommand>& command, Extra&... extra);
    bool IsHeldByThisThread() const;

    // The hold: shared for a dispatch, exclusive to change m_handlers. Not annotated: libstdc++'s
    // std::shared_mutex carries no capability attributes, and a nested dispatch reads m_handlers under the
    // hold its own thread took further out, which the analysis cannot follow.
    mutable std::shared_mutex m_mutex;
    std::map<uint8_t, std::set<Entry>> m_handlers;
    flplatform::AnnotatedMutex m_defaultMutex{"CommandDispatcher default"};
    Entry m_defaultHandler FL_GUARDED_BY(m_defaultMutex);
    flplatform::AnnotatedMutex m_pendingMutex{"CommandDispatcher pending"};
    std::vector<PendingRegistration> m_pending FL_GUARDED_BY(m_pendingMutex);
    // Set when a dispatch met an entry of a destroyed handler but could not take the exclusive hold.
    std::atomic<bool> m_expiredSeen{false};
};

// The dispatcher of one command class of this process's inter-process object.
using IpcCommandDispatcher = CommandDispatcher<IIpcCommandHandler>;
// The dispatcher of one command class of the network side's hub: handlers also get the sending connector.
using NetworkCommandDispatcher =
    CommandDispatcher<INetworkIPCCommandHandler, std::shared_ptr<flprocessconnector::IProcessConnector>>;

extern template class CommandDispatcher<IIpcCommandHandler>;
extern template class CommandDispatcher<INetworkIPCCommandHandler,
                                        std::shared_ptr<flprocessconnector::IProcessConnector>>;

}  // namespace flinterprocessbase
