#pragma once

#include <sys/socket.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flplatform {

// One entry of the system's interface address list: an interface with one of its addresses.
struct InterfaceAddress {
    // The interface's name ("eth0").
    std::string name;
    // The interface's flag word (up, loopback, ...); test it with the constants of NetworkInterfaces.
    unsigned int flags = 0;
    // The address; none for interfaces without one. Its family tells how to read it.
    std::optional<sockaddr_storage> address;
};

// The list of the machine's network interfaces and their addresses, in the order the system reports them.
class NetworkInterfaces {
public:
    // Produces the list or fails with an errno value.
    using Lister = std::function<bool(std::vector<InterfaceAddress>& list, int& error)>;

    // Flag bits of InterfaceAddress::flags: the interface is up; the interface is the loopback.
    static const unsigned int kFlagUp;
    static const unsigned int kFlagLoopback;

    // Reads the interface list into `list`. On failure returns false with the errno value in `error` and an
    // empty list.
    static bool getifaddrs(std::vector<InterfaceAddress>& list, int& error);

    // An entry with an address given as text, IPv4 ("10.0.0.5") or IPv6 ("fe80::1"); an entry without an
    // address when the text is neither. Fakes use it to build lists.
    static InterfaceAddress MakeEntry(const std::string& name, const std::string& addressText, bool up,
                                      bool loopback);

    // Tests only: answers getifaddrs from the function; an empty function asks the system again.
    static void SetListerForTests(Lister lister);
};

}  // namespace flplatform
