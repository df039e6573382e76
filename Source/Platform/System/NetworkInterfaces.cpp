#include "Platform/System/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace flplatform {
namespace {

std::mutex g_listerMutex;
NetworkInterfaces::Lister g_lister;

std::optional<sockaddr_storage> CopyAddress(const sockaddr* address) {
    if (address == nullptr) return std::nullopt;
    size_t size = 0;
    switch (address->sa_family) {
        case AF_INET:
            size = sizeof(sockaddr_in);
            break;
        case AF_INET6:
            size = sizeof(sockaddr_in6);
            break;
        default:
            // Other families (link-layer addresses and the like) carry only their family here: their length
            // is not known from the common header alone.
            size = sizeof(sa_family_t);
            break;
    }
    sockaddr_storage copy{};
    std::memcpy(&copy, address, size);
    return copy;
}

bool ReadSystemList(std::vector<InterfaceAddress>& list, int& error) {
    ifaddrs* head = nullptr;
    if (::getifaddrs(&head) != 0) {
        error = errno;
        return false;
    }
    for (const ifaddrs* entry = head; entry != nullptr; entry = entry->ifa_next) {
        InterfaceAddress item;
        item.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        item.flags = entry->ifa_flags;
        item.address = CopyAddress(entry->ifa_addr);
        list.push_back(std::move(item));
    }
    freeifaddrs(head);
    return true;
}

}  // namespace

const unsigned int NetworkInterfaces::kFlagUp = IFF_UP;
const unsigned int NetworkInterfaces::kFlagLoopback = IFF_LOOPBACK;

bool NetworkInterfaces::getifaddrs(std::vector<InterfaceAddress>& list, int& error) {
    list.clear();
    error = 0;
    Lister lister;
    {
        std::lock_guard lock(g_listerMutex);
        lister = g_lister;
    }
    const bool ok = lister ? lister(list, error) : ReadSystemList(list, error);
    if (!ok) list.clear();
    return ok;
}

InterfaceAddress NetworkInterfaces::MakeEntry(const std::string& name, const std::string& addressText,
                                              bool up, bool loopback) {
    InterfaceAddress item;
    item.name = name;
    item.flags = (up ? kFlagUp : 0u) | (loopback ? kFlagLoopback : 0u);
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, addressText.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        item.address = storage;
    } else if (inet_pton(AF_INET6, addressText.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        item.address = storage;
    }
    return item;
}

void NetworkInterfaces::SetListerForTests(Lister lister) {
    std::lock_guard lock(g_listerMutex);
    g_lister = std::move(lister);
}

}  // namespace flplatform
