#include "Platform/LocalSocket/PeerCredentialsReader.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace flplatform {
namespace {

std::mutex g_mutex;
std::optional<uint32_t> g_uidForTests;

}  // namespace

std::optional<PeerCredentials> PeerCredentialsReader::Read(int descriptor, std::error_code& error) {
    error.clear();
    errno = 0;
    std::optional<PeerCredentials> credentials = PeerCredentials::Read(descriptor);
    if (!credentials) {
        // A record without a process (pid 0) means the peer is gone: no longer connected.
        error = std::error_code(errno != 0 ? errno : ENOTCONN, std::system_category());
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_uidForTests) credentials->uid = *g_uidForTests;
    return credentials;
}

uint32_t PeerCredentialsReader::OwnEffectiveUid() { return static_cast<uint32_t>(::geteuid()); }

void PeerCredentialsReader::SetUidForTests(std::optional<uint32_t> uid) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_uidForTests = uid;
}

}  // namespace flplatform
