#include "Platform/System/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace flplatform {
namespace {

std::mutex g_seamMutex;
HostResolver::HostNameSource g_hostNameSource;
HostResolver::Resolver g_resolver;

bool ReadSystemHostName(std::string& name, int& error) {
    // One byte more than the longest name read, so that the terminator always fits.
    std::array<char, 257> buffer{};
    if (::gethostname(buffer.data(), HostResolver::kMaxHostNameLength) != 0) {
        error = errno;
        return false;
    }
    buffer[HostResolver::kMaxHostNameLength] = '\0';
    name = buffer.data();
    return true;
}

bool ResolveWithSystem(const std::string& host, std::string& address, int& error) {
    // A name with an embedded NUL would be looked up cut short at it.
    if (host.find('\0') != std::string::npos) {
        error = EAI_NONAME;
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &results);
    if (status != 0) {
        error = status == EAI_SYSTEM ? errno : status;
        return false;
    }
    bool found = false;
    for (const addrinfo* entry = results; entry != nullptr && !found; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        std::array<char, INET_ADDRSTRLEN> text{};
        if (inet_ntop(AF_INET, &v4->sin_addr, text.data(), static_cast<socklen_t>(text.size())) != nullptr) {
            address = text.data();
            found = true;
        }
    }
    freeaddrinfo(results);
    if (!found) error = EAI_NONAME;
    return found;
}

}  // namespace

const std::size_t HostResolver::kMaxHostNameLength = 255;

bool HostResolver::gethostname(std::string& name, int& error) {
    name.clear();
    error = 0;
    HostNameSource source;
    {
        std::lock_guard lock(g_seamMutex);
        source = g_hostNameSource;
    }
    const bool ok = source ? source(name, error) : ReadSystemHostName(name, error);
    if (!ok) {
        name.clear();
    } else if (name.size() > kMaxHostNameLength) {
        name.resize(kMaxHostNameLength);
    }
    return ok;
}

bool HostResolver::LookUpIPv4(const std::string& host, std::string& address, int& error) {
    address.clear();
    error = 0;
    Resolver resolver;
    {
        std::lock_guard lock(g_seamMutex);
        resolver = g_resolver;
    }
    const bool ok = resolver ? resolver(host, address, error) : ResolveWithSystem(host, address, error);
    if (!ok) address.clear();
    return ok;
}

void HostResolver::SetHostNameSourceForTests(HostNameSource source) {
    std::lock_guard lock(g_seamMutex);
    g_hostNameSource = std::move(source);
}

void HostResolver::SetResolverForTests(Resolver resolver) {
    std::lock_guard lock(g_seamMutex);
    g_resolver = std::move(resolver);
}

}  // namespace flplatform
