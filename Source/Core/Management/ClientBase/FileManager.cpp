#include "Core/Management/ClientBase/FileManager.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/FileTree.h"
#include "Platform/Process/Workspace.h"
#include "Platform/System/UserFolders.h"

namespace flclientbase {
namespace {

using flplatform::FileResult;
using flplatform::FileStatus;
using flplatform::FileTree;

constexpr size_t LongestPath = 255;

std::error_code ErrorCodeOf(const FileResult& result) {
    return std::error_code(result.error != 0 ? result.error : EIO, std::system_category());
}

std::wstring MessageOf(const FileResult& result) { return flstd::Utf8ToWide(ErrorCodeOf(result).message()); }

// The exception line: the prefix, " exception: " and the file-system error naming the operation and path.
void LogFileSystemError(const wchar_t* prefix, const char* operation, const std::string& path,
                        const std::error_code& error) {
    if (GetLogLevel() <= LogLevelError)
        LogException(prefix, std::filesystem::filesystem_error(operation, path, error));
}

bool EndsWith(const std::wstring& text, const std::wstring& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

bool FileManager::CreateRecursiveDirectory(const std::string& path) {
    const FileResult result = FileTree::CreateFolders(path);
    if (result.IsOk()) return true;
    LogFileSystemError(L"FileManager::CreateRecursiveDirectory: caught exception", "create_directories", path,
                       ErrorCodeOf(result));
    return false;
}

bool FileManager::DeletePath(const std::string& path) {
    if (!FileTree::Stat(path).result.IsOk()) return false;
    const FileTree::Removal removal = FileTree::RemoveAll(path);
    return removal.result.IsOk() && removal.removed > 0;
}

bool FileManager::DeletePaths(std::vector<std::string>& paths) {
    bool all = true;
    std::vector<std::string> removed;
    for (const std::string& path : paths) {
        if (DeletePath(path)) {
            removed.push_back(path);
        } else {
            all = false;
        }
    }
    paths = std::move(removed);
    return all;
}

std::string FileManager::GetDirectoryPart(const std::string& path) {
    size_t separator = path.rfind('/');
    if (separator == std::string::npos) separator = path.rfind('\\');
    return separator == std::string::npos ? path : path.substr(0, separator + 1);
}

std::string FileManager::GetFileName(const std::string& path) {
    size_t separator = path.rfind('/');
    if (separator == std::string::npos) separator = path.rfind('\\');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FileManager::GetRelativePath(const std::string& base, const std::string& path) {
    if (!base.empty() && flstd::Utf8ToWide(path).find(flstd::Utf8ToWide(base)) == std::wstring::npos)
        return {};
    const std::filesystem::path basePath(base);
    auto baseElement = basePath.begin();
    bool baseUsedUp = baseElement == basePath.end();
    std::filesystem::path result;
    for (const std::filesystem::path& element : std::filesystem::path(path)) {
        if (baseUsedUp) {
            result /= element;
        } else if (element != *baseElement) {
            baseUsedUp = true;
            result /= element;
        } else {
            baseUsedUp = ++baseElement == basePath.end();
        }
    }
    return result.string();
}

int FileManager::FileExists(const std::string& path) {
    const FileTree::Entry entry = FileTree::Stat(path);
    if (entry.result.status == FileStatus::Missing) return No;
    if (!entry.result.IsOk()) return CouldNotTell;
    return FileTree::OpenForReading(path).IsOk() ? Yes : CouldNotTell;
}

int FileManager::FolderExists(const std::string& path) {
    const FileTree::Entry entry = FileTree::Stat(path);
    if (entry.result.IsOk()) return entry.kind == FileTree::Kind::Folder ? Yes : No;
    if (entry.result.status == FileStatus::Missing) return No;
    LogFileSystemError(L"FileManager::FolderExists: caught exception", "is_directory", path,
                       ErrorCodeOf(entry.result));
    return CouldNotTell;
}

bool FileManager::IsAccessible(const std::string& path) {
    if (IsUncPath(path)) return true;
    const FileTree::Entry entry = FileTree::Stat(path);
    if (!entry.result.IsOk()) return false;
    switch (entry.kind) {
        case FileTree::Kind::RegularFile:
            return true;
        case FileTree::Kind::Folder:
            return FileTree::List(path).result.IsOk();
        default:
            return false;
    }
}

std::uint64_t FileManager::GetFileSize(const std::string& path) {
    const FileTree::Entry entry = FileTree::Stat(path);
    std::error_code error;
    if (!entry.result.IsOk()) {
        error = ErrorCodeOf(entry.result);
    } else if (entry.kind == FileTree::Kind::Folder) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (entry.kind != FileTree::Kind::RegularFile) {
        error = std::make_error_code(std::errc::not_supported);
    } else {
        return entry.size;
    }
    LogFileSystemError(L"FileManager::GetFileSize", "file_size", path, error);
    return 0;
}

std::time_t FileManager::GetFileTime(const std::string& path) {
    const FileTree::Entry entry = FileTree::Stat(path);
    if (entry.result.IsOk()) return static_cast<std::time_t>(entry.modified);
    LogFileSystemError(L"FileManager::GetFileTime", "last_write_time", path, ErrorCodeOf(entry.result));
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

std::string FileManager::ToNativePath(const std::string& path) { return path; }

bool FileManager::IsUncPath(const std::string& path) {
    const std::wstring wide = flstd::Utf8ToWide(path);
    return wide.starts_with(L"//") || wide.starts_with(L"\\\\");
}

bool FileManager::IsUncRoot(const std::string& path) {
    const std::wstring wide = flstd::Utf8ToWide(path);
    return wide == L"//" || wide == L"\\\\";
}

unsigned FileManager::CountPathElements(const std::string& path) {
    const std::filesystem::path elements(path);
    return static_cast<unsigned>(std::distance(elements.begin(), elements.end()));
}

bool FileManager::ContainsSlash(const std::string& path) { return path.find('/') != std::string::npos; }

std::string FileManager::ToBackslashes(const std::string& path) {
    std::string converted = path;
    std::replace(converted.begin(), converted.end(), '/', '\\');
    return converted;
}

std::string FileManager::ToForwardSlashes(const std::string& path) {
    std::string converted = path;
    std::replace(converted.begin(), converted.end(), '\\', '/');
    return converted;
}

bool FileManager::IsPathTooLong(const std::string& path) {
    return flstd::Utf8ToWide(path).size() > LongestPath;
}

std::uint64_t FileManager::GetTotalSize(std::string& path) {
    if (path.empty()) return 0;
    const std::wstring wide = flstd::Utf8ToWide(path);
    if (EndsWith(wide, L"/./") || EndsWith(wide, L"/../")) return 0;
    const FileTree::Entry entry = FileTree::Stat(path);
    if (entry.result.IsOk() && entry.kind == FileTree::Kind::Folder && path.back() != '/')
        path.push_back('/');
    if (IsPathTooLong(path)) return 0;

    if (FolderExists(path) == Yes && IsAccessible(path)) {
        // A failure ends this folder's walk with what was gathered so far; the enclosing walk goes on.
        const FileTree::Listing listing = FileTree::List(path);
        std::uint64_t total = 0;
        for (const std::string& name : listing.names) {
            std::string child = path + name;
            const FileTree::Entry childEntry = FileTree::Stat(child);
            if (!childEntry.result.IsOk()) return total;
            if (childEntry.kind == FileTree::Kind::Folder) {
                total += GetTotalSize(child);
            } else if (childEntry.kind == FileTree::Kind::RegularFile) {
                total += childEntry.size;
            } else {
                return total;
            }
        }
        return total;
    }
    return entry.result.IsOk() && entry.kind == FileTree::Kind::RegularFile ? entry.size : 0;
}

bool FileManager::IsReadWriteAccessible(const std::string& path) { return FileTree::CanReadAndWrite(path); }

bool FileManager::CanCreateFile(const std::string& path) {
    // Only a path that is surely missing is probed, and the probe never opens an existing entry: an
    // unreadable file is neither truncated nor removed, a dangling link's target is not created.
    if (FileExists(path) != No) return false;
    return FileTree::ProbeCreate(path, "test").IsOk();
}

void FileManager::OpenFile(const std::wstring& path) {
    flplatform::Workspace::OpenPath(flstd::WideToUtf8(path));
}

void FileManager::OpenPath(const std::wstring& path) {
    flplatform::Workspace::OpenPath(flstd::WideToUtf8(path));
}

void FileManager::OpenParentFolder(const std::wstring& path) {
    flplatform::Workspace::OpenParentFolder(flstd::WideToUtf8(path));
}

std::wstring FileManager::GetDesktopPath() {
    return flstd::Utf8ToWide(flplatform::UserFolders::DesktopDirectory());
}

std::wstring FileManager::GetDesktopFolder() { return GetDesktopPath(); }

std::wstring FileManager::GetDownloadPath() {
    return flstd::Utf8ToWide(flplatform::UserFolders::DownloadDirectory());
}

void FileManager::NormalizePathEncoding(std::wstring& path) {
    path = flstd::Utf8ToWide(flstd::WideToUtf8(path));
}

bool FileManager::CopyDirectoryWithFiles(const std::string& source, const std::string& destination,
                                         bool recursive, bool overwrite) {
    if (FolderExists(source) != Yes) {
        FL_LOG(LogLevelError,
               L"FileManager::CopyDirectoryWithFiles(): Source folder to copy does not exist.");
        return false;
    }
    if (FolderExists(destination) != Yes) CreateRecursiveDirectory(destination);

    const FileTree::Listing listing = FileTree::List(source);
    bool failed = false;
    if (!listing.result.IsOk()) {
        LogFileSystemError(L"FileManager::CopyDirectoryWithFiles(): listing the source folder failed",
                           "directory_iterator", source, ErrorCodeOf(listing.result));
        failed = true;
    }
    for (const std::string& name : listing.names) {
        const std::string entry = Join(source, name);
        const std::string target = Join(destination, name);
        const FileTree::Entry status = FileTree::Stat(entry);
        if (status.result.IsOk() && status.kind == FileTree::Kind::RegularFile) {
            const FileResult copied = FileTree::CopyFile(entry, target, overwrite);
            if (!copied.IsOk()) {
                FL_LOG_FORMAT(
                    LogLevelError,
                    boost::wformat(L"FileManager::CopyDirectoryWithFiles(): copy of file %1% failed: %2%") %
                        flstd::Utf8ToWide(entry) % MessageOf(copied));
                failed = true;
            }
        } else if (status.result.IsOk() && status.kind == FileTree::Kind::Folder && recursive) {
            if (!CopyDirectoryWithFiles(entry, target, recursive, overwrite)) failed = true;
        }
    }
    return !failed;
}

bool FileManager::CopyFile(const std::string& source, const std::string& destinationFolder, bool overwrite) {
    const std::string target = Join(destinationFolder, std::filesystem::path(source).filename().string());
    const FileResult copied = FileTree::CopyFile(source, target, overwrite);
    if (copied.IsOk()) return true;
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"FileManager::CopyFile(): copy of file %1% failed: %2%") %
                                     flstd::Utf8ToWide(source) % MessageOf(copied));
    return false;
}

bool FileManager::DeleteDirectoryWithFiles(const std::string& path) {
    const FileTree::Removal removal = FileTree::RemoveAll(path);
    if (!removal.result.IsOk()) {
        const std::filesystem::filesystem_error error("remove_all", path, ErrorCodeOf(removal.result));
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"FileManager::DeleteDirectoryWithFiles(): removing directory failed: %1%") %
                flstd::Utf8ToWide(error.what()));
        return false;
    }
    FL_LOG_FORMAT(
        LogLevelInfo,
        boost::wformat(
            L"FileManager::DeleteDirectoryWithFiles(): directory successfully removed (%1% files)") %
            removal.removed);
    return true;
}

bool FileManager::RenameFile(const std::string& oldPath, const std::string& newPath) {
    if (FileExists(oldPath) != Yes) return false;
    const FileResult renamed = FileTree::Rename(oldPath, newPath);
    if (renamed.IsOk()) return true;
    const std::filesystem::filesystem_error error("rename", oldPath, newPath, ErrorCodeOf(renamed));
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"FileManager::RenameFile(): Renaming file failed with error: %1%") %
                      flstd::Utf8ToWide(error.what()));
    return false;
}

bool FileManager::RenameFolder(const std::string& oldPath, const std::string& newPath) {
    if (FolderExists(oldPath) != Yes) return false;
    const FileResult renamed = FileTree::Rename(oldPath, newPath);
    if (renamed.IsOk()) return true;
    const std::filesystem::filesystem_error error("rename", oldPath, newPath, ErrorCodeOf(renamed));
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"FileManager::RenameFolder(): Renaming folder failed with error: %1%") %
                      flstd::Utf8ToWide(error.what()));
    return false;
}

bool FileManager::GetDirectoryItems(const std::string& path, std::vector<std::string>& items) {
    const FileTree::Entry entry = FileTree::Stat(path);
    if (!entry.result.IsOk()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(
                          L"FileManager::GetDirectoryItems(): Error reading file %1% failed with error %2%") %
                          flstd::Utf8ToWide(path) % MessageOf(entry.result));
        return false;
    }
    if (entry.kind != FileTree::Kind::Folder) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"FileManager::GetDirectoryItems(): path %1% is not a directory") %
                          flstd::Utf8ToWide(path));
        return false;
    }
    const FileTree::Listing listing = FileTree::List(path);
    for (const std::string& name : listing.names) items.push_back(Join(path, name));
    if (!listing.result.IsOk())
        LogFileSystemError(L"FileManager::GetDirectoryItems(): Error getting directory items",
                           "directory_iterator", path, ErrorCodeOf(listing.result));
    return true;
}

bool FileManager::IsDirectory(const std::string& path) {
    const FileTree::Entry entry = FileTree::Stat(path);
    if (entry.result.status == FileStatus::Missing) return false;
    if (!entry.result.IsOk())
        throw std::filesystem::filesystem_error("is_directory", path, ErrorCodeOf(entry.result));
    return entry.kind == FileTree::Kind::Folder;
}

}  // namespace flclientbase
