#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Core/Management/MacHelpers/PrivilegedHelper/IPrivilegedHelperClient.h"
#include "Platform/Sockets/UnixStreamSocket.h"

namespace flmachelpers {

// The privileged helper reached over its local socket "<machine configuration folder>/<job label>.socket".
// The connection is accepted only when the kernel reports the listening process as run by root, so no
// other user can stand in for the helper. Each call is one exchange on the connection: a message of a
// 32-bit little-endian length and that many bytes of a JSON object {"method": name, arguments...}, answered
// by a message of the same form {"result": value}. Methods and arguments:
//   "version"                                            -> text
//   "needsUpdate:helperName:"      "bundleURL", "helperName" -> boolean
//   "runWithArguments:helperName:" "arguments" (the request's archive object), "helperName" -> boolean
//   "terminate"                                          -> null
// Messages larger than kMaxMessageSize are refused unread; after a failed exchange the connection is
// closed and every later call fails at once.
class UnixSocketHelperClient : public IPrivilegedHelperClient {
public:
    static constexpr uint32_t kMaxMessageSize = 1024 * 1024;
    static constexpr uint32_t kRootUid = 0;

    // The socket path of the helper with this job label; empty for a label that cannot name a file (empty,
    // holding "/", or "." or "..").
    static std::string SocketPath(const std::string& jobLabel);

    // Connects to the helper of the job label, trusting root (or the uid a test set). Null when nothing
    // listens there or the listener is run by another user (logged).
    static std::shared_ptr<UnixSocketHelperClient> Connect(const std::string& jobLabel);
    // Connects to the socket at `path` and trusts only a listener run by `trustedUid`.
    static std::shared_ptr<UnixSocketHelperClient> ConnectToPath(const std::string& path,
                                                                 uint32_t trustedUid);

    // Tests only: Connect trusts this uid instead of root; empty restores root.
    static void SetTrustedUidForTests(std::optional<uint32_t> uid);

    explicit UnixSocketHelperClient(std::unique_ptr<flplatform::UnixStreamSocket> socket);

    std::optional<std::string> version() override;
    bool needsUpdate(const std::string& bundleUrl, const std::string& helperName) override;
    bool runWithArguments(const HelperArguments& arguments, const std::string& helperName) override;
    void terminate() override;

private:
    // Sends the request and reads the answer's "result"; empty when the exchange failed.
    std::optional<Json::Value> Call(const Json::Value& request);

    std::unique_ptr<flplatform::UnixStreamSocket> m_socket;  // null once an exchange failed
};

}  // namespace flmachelpers
