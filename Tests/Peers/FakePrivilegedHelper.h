#pragma once

#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Sockets/UnixStreamListener.h"

namespace fltest {

// A stand-in for the product's privileged helper: listens on a local socket file and answers the four
// methods of the helper protocol (a 32-bit little-endian length, then a JSON object {"method": ...}; the
// answer {"result": ...} framed the same way) from values the test sets. It serves one connection at a
// time on its own thread and records every call. Stops, closing the connection, when destroyed.
class FakePrivilegedHelper {
public:
    struct Call {
        std::string method;
        Json::Value request;  // the whole request object
    };

    // Listens at `socketPath`; throws std::runtime_error when it cannot.
    explicit FakePrivilegedHelper(const std::string& socketPath);
    ~FakePrivilegedHelper();
    FakePrivilegedHelper(const FakePrivilegedHelper&) = delete;
    FakePrivilegedHelper& operator=(const FakePrivilegedHelper&) = delete;

    // The answers. An unset version is answered with null.
    void SetVersion(std::optional<std::string> version);
    void SetNeedsUpdate(bool needsUpdate);
    void SetRunResult(bool result);
    // Closes each connection as soon as a request arrived, without answering.
    void SetHangUpWithoutAnswer(bool hangUp);

    std::vector<Call> Calls() const;
    std::vector<std::string> Methods() const;
    int Connections() const;

private:
    void Serve();
    void ServeConnection(flplatform::UnixStreamSocket& connection);
    Json::Value Answer(const Json::Value& request);

    std::unique_ptr<flplatform::UnixStreamListener> m_listener;
    mutable std::mutex m_mutex;
    std::optional<std::string> m_version;
    bool m_needsUpdate = false;
    bool m_runResult = true;
    bool m_hangUp = false;
    std::vector<Call> m_calls;
    int m_connections = 0;
    flplatform::UnixStreamSocket* m_current = nullptr;  // the connection being served
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace fltest
