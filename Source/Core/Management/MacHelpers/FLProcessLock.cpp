#include "Core/Management/MacHelpers/FLProcessLock.h"

#include <system_error>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/LockFile.h"
#include "Platform/System/Paths.h"

namespace flmachelpers {
namespace {

constexpr const char* kUserLockFolderName = "Cleanup At Startup";
constexpr mode_t kGlobalLockMode = 0666;
constexpr mode_t kUserLockMode = 0600;

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void LogError(const std::string& text) { FL_LOG(300, flstd::Utf8ToWide(text)); }

}  // namespace

std::unique_ptr<FLProcessLock> FLProcessLock::globalLock() {
    return globalLockForName(flbranding::FLBranding::processLockName());
}

std::unique_ptr<FLProcessLock> FLProcessLock::userLock() {
    return userLockForName(flbranding::FLBranding::processLockName());
}

std::unique_ptr<FLProcessLock> FLProcessLock::globalLockForName(const std::string& name) {
    return std::make_unique<FLProcessLock>(Global, name, true);
}

std::unique_ptr<FLProcessLock> FLProcessLock::userLockForName(const std::string& name) {
    return std::make_unique<FLProcessLock>(User, name, true);
}

FLProcessLock::FLProcessLock(int scope, const std::string& name, bool lockImmediately) : m_scope(scope) {
    if (scope == User) {
        const std::string folder = userLockPath();
        if (!folder.empty()) {
            std::error_code error;
            if (flplatform::Paths::CreatePrivateDirectories(folder, error)) {
                m_lockName = Join(folder, name);
            } else {
                LogError("-[FLProcessLock initWithScope:name:lockImmediately:]: " + error.message());
            }
        }
    }
    if (m_lockName.empty()) {
        // A per-user lock that falls back here keeps its private mode.
        m_lockName = Join(flplatform::Paths::MachineLockDirectory(), name);
    }
    if (lockImmediately) lock();
}

FLProcessLock::~FLProcessLock() { unlock(); }

std::string FLProcessLock::userLockPath() {
    const std::string caches = flplatform::Paths::CachesDirectory();
    if (caches.empty()) return {};
    return Join(caches, kUserLockFolderName);
}

void FLProcessLock::lock() {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_locked.load()) return;
    // A file left open by an earlier attempt is closed before the next one opens it again.
    m_lockFile = flplatform::FileDescriptor();
    flplatform::FileDescriptor file;
    const flplatform::FileResult opened =
        flplatform::LockFile::Open(m_lockName, m_scope == Global ? kGlobalLockMode : kUserLockMode, file);
    if (!opened.IsOk()) {
        LogError("FLProcessLock::lock: lock file " + m_lockName + " refused: " + opened.Describe());
        return;
    }
    m_lockFile = std::move(file);
    if (flplatform::LockFile::TryLock(m_lockFile)) m_locked.store(true);
}

void FLProcessLock::unlock() {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_lockFile.IsOpen()) return;
    const bool wasLocked = m_locked.load();
    if (wasLocked) flplatform::LockFile::Unlock(m_lockFile);
    m_lockFile.Close();
    if (wasLocked) flplatform::LockFile::Remove(m_lockName);
    m_locked.store(false);
}

std::string FLProcessLock::lockName() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_lockName;
}

}  // namespace flmachelpers
