#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace flhelper {

// A proxy as the proxy configuration, the connections and the inter-process messages pass it around: host,
// port and the optional credentials. A set but empty user or password differs from none. The password is
// wiped when the object is destroyed or assigned another value.
class ProxyOptions {
public:
    ProxyOptions();
    ProxyOptions(const std::wstring& host, uint16_t port,
                 const std::optional<std::wstring>& user = std::nullopt,
                 const std::optional<std::wstring>& password = std::nullopt);
    ProxyOptions(const ProxyOptions& other);
    ProxyOptions(ProxyOptions&& other) noexcept;
    ProxyOptions& operator=(const ProxyOptions& other);
    ProxyOptions& operator=(ProxyOptions&& other) noexcept;
    ~ProxyOptions();

    // Host and port equal and, for user and password each, both unset or both set to equal texts.
    bool Equals(const ProxyOptions& other) const;

    // "host:port, user=" followed by a blank and the user, or by "--" when no user is set; an IPv6 host is
    // bracketed. The password is never printed.
    void Print(std::wostream& stream) const;
    std::wstring ToString() const;

    // Makes target equal to source: copies the four fields when both are set, copy-constructs target's value
    // when only source is set, and clears target when source is not set.
    static void AssignOptional(std::optional<ProxyOptions>& target,
                               const std::optional<ProxyOptions>& source);

    friend bool operator==(const ProxyOptions& a, const ProxyOptions& b) { return a.Equals(b); }
    friend std::wostream& operator<<(std::wostream& stream, const ProxyOptions& options) {
        options.Print(stream);
        return stream;
    }

    std::wstring host;
    uint16_t port = 0;
    std::optional<std::wstring> user;
    std::optional<std::wstring> password;

private:
    void WipePassword() noexcept;
};

}  // namespace flhelper
