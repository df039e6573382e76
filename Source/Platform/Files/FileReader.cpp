#include "Platform/Files/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include "Platform/Files/DescriptorReserve.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/Folders.h"

namespace flplatform {
namespace {

std::mutex g_faultMutex;
FileReader::FaultFunction g_fault;  // guarded by g_faultMutex
std::atomic<bool> g_hasFault{false};

int InjectedFault(const std::string& path) {
    if (!g_hasFault.load(std::memory_order_acquire)) return 0;
    FileReader::FaultFunction fault;
    {
        std::lock_guard lock(g_faultMutex);
        fault = g_fault;
    }
    return fault ? fault(path) : 0;
}

FileStatus OwnerCheck(const struct stat& info, uid_t owner, FileStatus wrongOwner, FileStatus openToOthers) {
    if (info.st_uid != owner) return wrongOwner;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return openToOthers;
    return FileStatus::Ok;
}

}  // namespace

FileReadResult FileReader::Read(const std::string& path, const FileReadOptions& options) {
    FileReadResult result;
    const auto fail = [&result](FileStatus status, int error = 0) {
        result.status = status;
        result.error = error;
        result.content.clear();
        return result;
    };
    const std::string name = Folders::NameIn(path);
    if (name.empty()) return fail(FileStatus::NotRegularFile);
    DescriptorReserve::Hold();

    FileDescriptor folder(::open(Folders::FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        if (error == ENOENT || error == ENOTDIR) return fail(FileStatus::Missing);
        return fail(FileStatus::Failed, error);
    }
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    FileDescriptor file(::openat(folder.Get(), name.c_str(), flags | O_NOFOLLOW));
    bool throughLink = false;
    if (!file.IsOpen() && errno == ELOOP) {
        if (!options.followSymbolicLink) return fail(FileStatus::SymbolicLink);
        throughLink = true;
        file = FileDescriptor(::openat(folder.Get(), name.c_str(), flags));
    }
    if (!file.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        if (error == ENOENT) return fail(FileStatus::Missing);
        if (error == ELOOP) return fail(FileStatus::SymbolicLink);
        return fail(FileStatus::Failed, error);
    }
    if (const int fault = InjectedFault(path); fault != 0) {
        DescriptorReserve::ReleaseIfExhausted(fault);
        return fail(FileStatus::Failed, fault);
    }

    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return fail(FileStatus::Failed, errno);
    result.owner = info.st_uid;
    result.mode = info.st_mode & 07777;
    if (!S_ISREG(info.st_mode)) return fail(FileStatus::NotRegularFile);

    if (options.trustedOwner) {
        const uid_t owner = *options.trustedOwner;
        result.trust = throughLink
                           ? FileStatus::SymbolicLink
                           : OwnerCheck(info, owner, FileStatus::WrongOwner, FileStatus::OpenToOthers);
        if (result.trust == FileStatus::Ok) {
            struct stat folderInfo {};
            if (::fstat(folder.Get(), &folderInfo) != 0) return fail(FileStatus::Failed, errno);
            result.trust =
                OwnerCheck(folderInfo, owner, FileStatus::FolderWrongOwner, FileStatus::FolderOpenToOthers);
        }
        if (result.trust != FileStatus::Ok && !options.readUntrusted) return fail(result.trust);
    }

    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > options.maxSize) {
        return fail(FileStatus::TooLarge);
    }
    // Read until the end rather than trusting the size: the file may grow meanwhile, and past the limit
    // it counts as too large.
    std::string& content = result.content;
    content.clear();
    content.reserve(static_cast<size_t>(info.st_size));
    constexpr size_t kChunk = 64 * 1024;
    for (;;) {
        const size_t used = content.size();
        // One byte past the limit tells a file that grew beyond it; written so a limit of SIZE_MAX works.
        const size_t left = options.maxSize - used;
        const size_t room = left >= kChunk ? kChunk : left + 1;
        content.resize(used + room);
        const ssize_t got = ::read(file.Get(), content.data() + used, room);
        if (got < 0) {
            const int error = errno;
            content.resize(used);
            if (error == EINTR) continue;
            return fail(FileStatus::Failed, error);
        }
        content.resize(used + static_cast<size_t>(got));
        if (got == 0) break;
        if (content.size() > options.maxSize) return fail(FileStatus::TooLarge);
    }
    result.status = FileStatus::Ok;
    result.error = 0;
    return result;
}

void FileReader::SetFaultForTests(FaultFunction fault) {
    std::lock_guard lock(g_faultMutex);
    g_hasFault.store(static_cast<bool>(fault), std::memory_order_release);
    g_fault = std::move(fault);
}

}  // namespace flplatform
