#include "Application/Shared/CPseudoSocket.h"

#include <exception>
#include <map>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Platform/Threads/MutexLock.h"
#include "Platform/Threads/UniqueMutexLock.h"

namespace flshared {
namespace {

// The process-wide registry of sockets by session id. Never destroyed: a socket may close while the
// process's static objects go.
struct Registry {
    flplatform::AnnotatedMutex mutex{"CPseudoSocket registry"};
    std::map<uint32_t, std::weak_ptr<CPseudoSocket>> sockets FL_GUARDED_BY(mutex);
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

bool SameOwner(const std::weak_ptr<CPseudoSocket>& a, const std::weak_ptr<CPseudoSocket>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

CPseudoSocket::CPseudoSocket(PrivateTag) {}

CPseudoSocket::~CPseudoSocket() { Close(false); }

std::shared_ptr<CPseudoSocket> CPseudoSocket::Create() {
    return std::make_shared<CPseudoSocket>(PrivateTag{});
}

std::shared_ptr<CPseudoSocket> CPseudoSocket::Find(uint32_t id) {
    Registry& registry = TheRegistry();
    flplatform::MutexLock lock(registry.mutex);
    const auto found = registry.sockets.find(id);
    return found == registry.sockets.end() ? nullptr : found->second.lock();
}

std::shared_ptr<CPseudoSocket> CPseudoSocket::GetOrCreate(uint32_t id) {
    // Register ignores id 0: such a socket stays new and unregistered.
    if (id == 0) return Create();
    // The candidate is opened before the registry lock, so no socket's mutex is taken under it; nobody can
    // see the candidate until it is inserted. The candidate outlives the lock: a losing one closes itself
    // on destruction, which takes the registry's mutex.
    auto candidate = Create();
    candidate->m_id.store(id);
    {
        flplatform::MutexLock lock(candidate->m_mutex);
        candidate->m_state = StateOpen;
    }
    // Looking up and inserting under one lock: two threads asking for the same new id get the same socket.
    Registry& registry = TheRegistry();
    flplatform::MutexLock lock(registry.mutex);
    std::weak_ptr<CPseudoSocket>& entry = registry.sockets[id];
    if (auto live = entry.lock()) return live;
    entry = candidate;
    return candidate;
}

void CPseudoSocket::Register(const std::shared_ptr<CPseudoSocket>& socket, uint32_t id) {
    if (!socket || id == 0 || id == socket->m_id.load()) return;
    socket->m_id.store(id);
    {
        flplatform::MutexLock lock(socket->m_mutex);
        socket->m_state = StateOpen;
    }
    Registry& registry = TheRegistry();
    flplatform::MutexLock lock(registry.mutex);
    registry.sockets[id] = socket;
}

void CPseudoSocket::PushReceived(const std::shared_ptr<CPseudoSocket>& socket,
                                 const flhelper::BCommand& command) {
    if (!socket) return;
    {
        flplatform::MutexLock lock(socket->m_mutex);
        socket->m_queue.push_back(command);
    }
    socket->m_received.notify_all();
}

void CPseudoSocket::ResetRegistryForTests() {
    Registry& registry = TheRegistry();
    flplatform::MutexLock lock(registry.mutex);
    registry.sockets.clear();
}

int CPseudoSocket::GetState() const {
    flplatform::MutexLock lock(m_mutex);
    return m_state;
}

flhelper::BCommand CPseudoSocket::MakeControlCommand() const {
    flhelper::BCommand command(ControlCommandType, ControlCommandClass);
    command.AddParamUInt32(ParamSocketId, m_id.load());
    return command;
}

flhelper::BCommand CPseudoSocket::MakeOptionCommand(uint8_t option) const {
    flhelper::BCommand command = MakeControlCommand();
    command.AddParamUInt32(ParamOption, option);
    return command;
}

void CPseudoSocket::SendControlCommand(flhelper::BCommand& command) const {
    const auto interProcess = flinterprocessbase::InterProcessHolder::Get();
    if (!interProcess) return;
    interProcess->SendCommand(command, NetworkProcessType, {}, 0, false);
}

void CPseudoSocket::SetChannelFlag(bool value) {
    m_channelFlag.store(value);
    flhelper::BCommand command = MakeControlCommand();
    command.AddParamBool(ParamChannelFlag, value);
    SendControlCommand(command);
}

bool CPseudoSocket::GetChannelFlag() const { return m_channelFlag.load(); }

void CPseudoSocket::SetOptionInt64(uint8_t option, int64_t value) {
    flhelper::BCommand command = MakeOptionCommand(option);
    command.AddParamInt64(ParamInt64, value);
    SendControlCommand(command);
}

void CPseudoSocket::SetOptionString(uint8_t option, const std::wstring& value) {
    flhelper::BCommand command = MakeOptionCommand(option);
    command.AddParamString(ParamString, value);
    SendControlCommand(command);
}

void CPseudoSocket::SetOptionBytes(uint8_t option, std::span<const uint8_t> value) {
    flhelper::BCommand command = MakeOptionCommand(option);
    if (!value.empty()) command.AddParam(ParamBytes, value.data(), value.size());
    SendControlCommand(command);
}

void CPseudoSocket::SetOptionUInt64(uint8_t option, uint64_t value) {
    flhelper::BCommand command = MakeOptionCommand(option);
    command.AddParamUInt64(ParamUInt64, value);
    SendControlCommand(command);
}

void CPseudoSocket::SetOptionBool(uint8_t option, bool value) {
    flhelper::BCommand command = MakeOptionCommand(option);
    command.AddParamBool(ParamBool, value);
    SendControlCommand(command);
}

bool CPseudoSocket::Send(flhelper::BCommand& command, uint32_t channel, uint32_t targetProcessType,
                         Callback callback, int callbackOption) {
    const auto interProcess = flinterprocessbase::InterProcessHolder::Get();
    if (!interProcess) return false;
    {
        flplatform::MutexLock lock(m_mutex);
        if (m_state != StateOpen && m_state != StateClosing) return false;
    }
    if (!m_enabled.load()) return true;

    if (command.GetCommandClass() == 0) command.SetCommandClass(DefaultCommandClass);
    command.AddParamUInt32(ParamSocketId, m_id.load());
    command.AddParamUInt32(ParamChannel, channel);
    if (callback) {
        try {
            const uid_t uid = GetProcessOwnerUidAlt();
            if (uid != static_cast<uid_t>(-1)) {
                command.AddParamUInt32(ParamOwnerUid, static_cast<uint32_t>(uid));
                command.AddParamBool(ParamHasOwnerUid, true);
            }
        } catch (const std::exception& error) {
            LogException(L"PseudoSocket.Send", error);
        }
    }
    // The callback option is the answer's time-out in seconds; a negative one means none.
    const uint32_t timeoutSeconds = callbackOption > 0 ? static_cast<uint32_t>(callbackOption) : 0;
    interProcess->SendCommand(command, targetProcessType, std::move(callback), timeoutSeconds, false);
    return true;
}

int CPseudoSocket::Receive(flhelper::BCommand& command, bool wait, std::chrono::milliseconds timeout) {
    flplatform::UniqueMutexLock lock(m_mutex);
    const auto ready = [this] {
        m_mutex.AssertHeld();
        return !m_queue.empty() || m_state == StateClosing || m_state == StateClosed;
    };
    if (m_queue.empty() && wait && m_state != StateClosing && m_state != StateClosed) {
        if (timeout.count() == 0) {
            m_received.wait(lock, ready);
        } else {
            m_received.wait_for(lock, timeout, ready);
        }
    }
    if (!m_queue.empty()) {
        command = std::move(m_queue.front());
        m_queue.pop_front();
        return ReceiveCommand;
    }
    return m_state == StateOpen ? ReceiveNothing : m_state;
}

bool CPseudoSocket::Close(bool reason) {
    {
        flplatform::MutexLock lock(m_mutex);
        m_closeReason = reason;
        if (m_state != StateOpen) return true;
        m_state = StateClosing;
    }
    m_received.notify_all();

    const uint32_t id = m_id.load();
    if (id != 0) {
        // Only this socket's own entry goes: a newer socket registered under the same id stays findable.
        const std::weak_ptr<CPseudoSocket> self = weak_from_this();
        Registry& registry = TheRegistry();
        flplatform::MutexLock lock(registry.mutex);
        const auto found = registry.sockets.find(id);
        if (found != registry.sockets.end() && (found->second.expired() || SameOwner(found->second, self))) {
            registry.sockets.erase(found);
        }
    }

    flplatform::MutexLock lock(m_mutex);
    m_state = StateClosed;
    return true;
}

void CPseudoSocket::SetEnabled(bool enabled) {
    const bool previous = m_enabled.load();
    FL_LOG_FORMAT(LogLevelVerbose, boost::wformat(L"PseudoSocket set enabled from %1% to %2%") %
                                       (previous ? L"true" : L"false") % (enabled ? L"true" : L"false"));
    m_enabled.store(enabled);
}

bool CPseudoSocket::IsEnabled() const { return m_enabled.load(); }

uint32_t CPseudoSocket::GetId() const { return m_id.load(); }

bool CPseudoSocket::GetCloseReason() const {
    flplatform::MutexLock lock(m_mutex);
    return m_closeReason;
}

void CPseudoSocket::SetTag(int32_t tag) { m_tag.store(tag); }

int32_t CPseudoSocket::GetTag() const { return m_tag.load(); }

bool CPseudoSocket::IsClosed() const {
    flplatform::MutexLock lock(m_mutex);
    return m_state == StateClosing || m_state == StateClosed;
}

void CPseudoSocket::Idle() {}

}  // namespace flshared
