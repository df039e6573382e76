#pragma once

#include <memory>
#include <string>
#include <system_error>

#include "Platform/Sockets/UnixStreamSocket.h"

namespace flplatform {

// A listening stream socket of the local (Unix-domain) family bound to a socket file. The file gets mode
// 0600 right after it is bound (put it in a folder only its owner can enter) and is removed on destruction.
// Accept blocks; Stop, from any thread, makes a blocked and every later Accept return empty.
class UnixStreamListener {
public:
    // Binds and listens at `path` (a stale socket file left there is replaced; any other file is not).
    // Empty, with the reason in `error`, on failure.
    static std::unique_ptr<UnixStreamListener> Listen(const std::string& path, std::error_code& error);

    ~UnixStreamListener();
    UnixStreamListener(const UnixStreamListener&) = delete;
    UnixStreamListener& operator=(const UnixStreamListener&) = delete;

    // The next connection; empty once stopped or on failure.
    std::unique_ptr<UnixStreamSocket> Accept();
    void Stop();

    const std::string& Path() const { return m_path; }

private:
    UnixStreamListener(int descriptor, std::string path);

    int m_descriptor = -1;
    std::string m_path;
};

}  // namespace flplatform
