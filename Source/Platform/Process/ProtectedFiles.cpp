#include "Platform/Process/ProtectedFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <vector>

#include "Platform/Process/SystemRoot.h"

namespace flplatform {
namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            m_fd = other.m_fd;
            other.m_fd = -1;
        }
        return *this;
    }
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    void Reset() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// The components of an absolute path; false when it is not absolute or holds an empty, "." or ".."
// component.
bool SplitAbsolutePath(const std::string& path, std::vector<std::string>& components) {
    components.clear();
    if (path.size() < 2 || path.front() != '/' || path.find('\0') != std::string::npos) return false;
    std::size_t start = 1;
    while (true) {
        const std::size_t end = path.find('/', start);
        std::string component =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (component.empty() || component == "." || component == "..") return false;
        components.push_back(std::move(component));
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// Opens the folder that holds the last component, walking down from the system root without following
// links; `name` receives the last component.
Descriptor OpenParentFolder(const std::string& absolutePath, std::string& name) {
    std::vector<std::string> components;
    if (!SplitAbsolutePath(absolutePath, components)) return Descriptor();
    Descriptor folder(open(SystemRoot::Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return Descriptor();
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        Descriptor next(
            openat(folder.Get(), components[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid()) return Descriptor();
        folder = std::move(next);
    }
    name = components.back();
    return folder;
}

bool SetRights(int fd, const ProtectedFiles::Rights& rights) {
    const gid_t group = rights.group ? *rights.group : static_cast<gid_t>(-1);
    return fchown(fd, rights.owner, group) == 0 && fchmod(fd, rights.mode) == 0;
}

bool WriteAll(int fd, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 generator{std::random_device{}()};
    return "." + name + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + "." +
           std::to_string(generator());
}

}  // namespace

bool ProtectedFiles::WriteReplacing(const std::string& absolutePath, const std::string& contents,
                                    const Rights& rights) {
    std::string name;
    const Descriptor folder = OpenParentFolder(absolutePath, name);
    if (!folder.Valid()) return false;

    std::string temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 16 && !file.Valid(); ++attempt) {
        temporary = TemporaryName(name);
        file = Descriptor(openat(folder.Get(), temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.Valid() && errno != EEXIST) return false;
    }
    if (!file.Valid()) return false;

    const bool ready =
        WriteAll(file.Get(), contents) && SetRights(file.Get(), rights) && fsync(file.Get()) == 0;
    file.Reset();
    if (!ready || renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0) {
        unlinkat(folder.Get(), temporary.c_str(), 0);
        return false;
    }
    fsync(folder.Get());
    return true;
}

bool ProtectedFiles::ApplyRights(const std::string& absolutePath, const Rights& rights) {
    std::string name;
    const Descriptor folder = OpenParentFolder(absolutePath, name);
    if (!folder.Valid()) return false;
    const Descriptor file(openat(folder.Get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.Valid()) return false;
    struct stat info {};
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    const bool changed = SetRights(file.Get(), rights);
    flock(file.Get(), LOCK_UN);
    return changed;
}

}  // namespace flplatform
