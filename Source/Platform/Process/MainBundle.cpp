#include "Platform/Process/MainBundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace flplatform {
namespace {

std::mutex g_mutex;
std::string g_bundlePathForTests;

std::string RunningBinaryFolder() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool HasParentComponent(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find('/', start);
        const std::string component =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (component == "..") return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string MainBundle::bundlePath() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_bundlePathForTests.empty()) return g_bundlePathForTests;
    }
    return RunningBinaryFolder();
}

std::string MainBundle::pathForAuxiliaryExecutable(const std::string& name) {
    if (name.empty() || name.front() == '/' || HasParentComponent(name)) return {};
    const std::string folder = bundlePath();
    if (folder.empty()) return {};
    const std::string path = folder == "/" ? "/" + name : folder + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return path;
}

void MainBundle::SetBundlePathForTests(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_bundlePathForTests = folder;
}

void MainBundle::ResetForTests() { SetBundlePathForTests({}); }

}  // namespace flplatform
