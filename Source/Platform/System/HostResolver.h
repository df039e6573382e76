#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace flplatform {

// The machine's host name and the system resolver, for the core's address helpers.
class HostResolver {
public:
    // Produces the host name or fails with an errno value.
    using HostNameSource = std::function<bool(std::string& name, int& error)>;
    // Produces the first IPv4 address of a host as dotted text or fails with a resolver error number.
    using Resolver = std::function<bool(const std::string& host, std::string& address, int& error)>;

    // The longest host name, in bytes, that is read.
    static const std::size_t kMaxHostNameLength;

    // Reads the host name (UTF-8, at most kMaxHostNameLength bytes). On failure returns false with the errno
    // value in `error` and an empty name.
    static bool gethostname(std::string& name, int& error);

    // Looks the host up through the system resolver, IPv4 only, and gives the first address as dotted text.
    // On failure returns false with the resolver's error number (an EAI_ value, or EAI_SYSTEM's errno) in
    // `error` and an empty address.
    static bool LookUpIPv4(const std::string& host, std::string& address, int& error);

    // Tests only: answer from these functions; an empty function asks the system again.
    static void SetHostNameSourceForTests(HostNameSource source);
    static void SetResolverForTests(Resolver resolver);
};

}  // namespace flplatform
