#include "Platform/Sockets/InstanceMessageChannel.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "Platform/Files/Folders.h"

namespace flplatform {
namespace {

constexpr const char* kFolderName = "ferrolink";
constexpr const char* kSocketName = "instance.sock";

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

std::string InstanceMessageChannel::DefaultPath(const std::string& fallbackFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return Join(Join(runtime, kFolderName), kSocketName);
    return Join(fallbackFolder, kSocketName);
}

std::unique_ptr<InstanceMessageChannel> InstanceMessageChannel::Listen(const std::string& path,
                                                                       MessageHandler handler,
                                                                       std::error_code& error,
                                                                       PeerCheck peerCheck) {
    const FileResult folder = Folders::EnsurePrivate(Folders::FolderOf(path), ::getuid());
    if (!folder.IsOk()) {
        error = std::make_error_code(std::errc::permission_denied);
        return nullptr;
    }
    std::unique_ptr<UnixStreamListener> listener = UnixStreamListener::Listen(path, error);
    if (!listener) return nullptr;
    if (!peerCheck) {
        const uint32_t ownUid = ::getuid();
        peerCheck = [ownUid](std::optional<uint32_t> peerUid) { return peerUid && *peerUid == ownUid; };
    }
    return std::unique_ptr<InstanceMessageChannel>(
        new InstanceMessageChannel(std::move(listener), std::move(handler), std::move(peerCheck)));
}

bool InstanceMessageChannel::Send(const std::string& path, const std::string& message,
                                  std::error_code& error) {
    if (message.size() > kMaxMessageSize) {
        error = std::make_error_code(std::errc::message_size);
        return false;
    }
    std::unique_ptr<UnixStreamSocket> socket = UnixStreamSocket::Connect(path, error);
    if (!socket) return false;
    return socket->SendFrame(message, kMaxMessageSize, error);
}

InstanceMessageChannel::InstanceMessageChannel(std::unique_ptr<UnixStreamListener> listener,
                                               MessageHandler handler, PeerCheck peerCheck)
    : m_listener(std::move(listener)), m_handler(std::move(handler)), m_peerCheck(std::move(peerCheck)) {
    m_thread = std::thread([this] { AcceptLoop(); });
}

InstanceMessageChannel::~InstanceMessageChannel() {
    m_listener->Stop();
    if (m_thread.joinable()) m_thread.join();
}

void InstanceMessageChannel::AcceptLoop() {
    while (std::unique_ptr<UnixStreamSocket> socket = m_listener->Accept()) {
        // A peer of another user is dropped before a byte of it is read.
        if (!m_peerCheck(socket->PeerUid())) continue;
        std::error_code error;
        const std::optional<std::string> message = socket->ReceiveFrame(kMaxMessageSize, error);
        if (!message) continue;
        if (m_handler) m_handler(*message);
    }
}

}  // namespace flplatform
