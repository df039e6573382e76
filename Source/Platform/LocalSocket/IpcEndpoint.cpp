#include "Platform/LocalSocket/IpcEndpoint.h"

#include <sys/un.h>

#include <cstdlib>
#include <mutex>

#include "Platform/System/Paths.h"

namespace flplatform {

namespace {

std::mutex g_mutex;
std::string g_directoryForTests;

std::string RealDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') return std::string(runtime) + "/ferrolink";
    const std::string support = Paths::ApplicationSupportDirectory();
    return support.empty() ? std::string() : support + "/ipc";
}

}  // namespace

std::string IpcEndpoint::Directory() {
    std::error_code ignored;
    return Directory(ignored);
}

std::string IpcEndpoint::Directory(std::error_code& error) {
    error.clear();
    {
        std::lock_guard lock(g_mutex);
        if (!g_directoryForTests.empty()) return g_directoryForTests;
    }
    const std::string directory = RealDirectory();
    if (directory.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return directory;
    }
    Paths::CreatePrivateDirectories(directory, error);
    return directory;
}

std::string IpcEndpoint::PathForPort(uint16_t port) { return PathForPort(Directory(), port); }

std::string IpcEndpoint::PathForPort(const std::string& directory, uint16_t port) {
    return directory + "/ipc-" + std::to_string(port);
}

std::size_t IpcEndpoint::MaxPathLength() { return sizeof(sockaddr_un::sun_path) - 1; }

void IpcEndpoint::SetDirectoryForTests(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_directoryForTests = path;
}

}  // namespace flplatform
