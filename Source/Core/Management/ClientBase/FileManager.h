#pragma once

#include "Core/Management/ClientBase/IFileManager.h"

namespace flclientbase {

// The file manager over the platform's file layer. It holds no state: create one where it is needed, from
// any thread. Every operation reports file-system failures by its result and a log line (level 300 unless
// said otherwise) and lets no exception out, except IsDirectory.
class FileManager : public IFileManager {
public:
    // Creates the folder and its missing parents; true also when it existed.
    bool CreateRecursiveDirectory(const std::string& path) override;
    // Removes an existing path with everything below it; true when something was removed.
    bool DeletePath(const std::string& path) override;
    // DeletePath for each entry; the list keeps only the removed paths, in order. True when all were.
    bool DeletePaths(std::vector<std::string>& paths) override;
    // Up to and including the last "/" (else the last backslash); the whole path without either.
    std::string GetDirectoryPart(const std::string& path) override;
    // After the last "/" (else the last backslash); the whole path without either.
    std::string GetFileName(const std::string& path) override;
    // The elements of `path` from the first one that differs from `base` on, joined by "/"; empty when a
    // non-empty base does not occur in the path's text at all.
    std::string GetRelativePath(const std::string& base, const std::string& path) override;
    // 2 missing, 1 when it can be opened for reading, 0 otherwise.
    int FileExists(const std::string& path) override;
    // 1 for a folder (links followed), 2 for anything else or nothing, 0 on a file-system error.
    int FolderExists(const std::string& path) override;
    // True for UNC paths; else whether a file's size or a folder's listing can be read.
    bool IsAccessible(const std::string& path) override;
    std::uint64_t GetFileSize(const std::string& path) override;
    // Last modification; the current time when it cannot be read.
    std::time_t GetFileTime(const std::string& path) override;
    std::string ToNativePath(const std::string& path) override;
    bool IsUncPath(const std::string& path) override;
    bool IsUncRoot(const std::string& path) override;
    unsigned CountPathElements(const std::string& path) override;
    bool ContainsSlash(const std::string& path) override;
    std::string ToBackslashes(const std::string& path) override;
    std::string ToForwardSlashes(const std::string& path) override;
    // 256 or more characters (255 is the longest path accepted).
    bool IsPathTooLong(const std::string& path) override;
    // The bytes of a file, or of everything below a folder. A folder's path gets a trailing "/" (the
    // caller's text changes). A failure ends the walk of the folder it happens in.
    std::uint64_t GetTotalSize(std::string& path) override;
    bool IsReadWriteAccessible(const std::string& path) override;
    // Probes a missing path only: creates it exclusively, writes "test" and removes it. An existing path,
    // or one whose state cannot be told, answers false and is left alone.
    bool CanCreateFile(const std::string& path) override;
    // Hand the path's file URL (or its folder's) to the desktop's opener; never through a shell.
    void OpenFile(const std::wstring& path) override;
    void OpenPath(const std::wstring& path) override;
    void OpenParentFolder(const std::wstring& path) override;
    std::wstring GetDesktopPath() override;
    std::wstring GetDesktopFolder() override;
    std::wstring GetDownloadPath() override;
    // Converts to UTF-8 and back, dropping what does not encode.
    void NormalizePathEncoding(std::wstring& path) override;
    // Copies the regular files of one level (and, with `recursive`, the folders below) into the
    // destination, which is created when missing; goes on after a failure and answers whether none failed.
    bool CopyDirectoryWithFiles(const std::string& source, const std::string& destination, bool recursive,
                                bool overwrite) override;
    // Copies the file into the folder under its own name; an existing file is replaced only with
    // `overwrite`.
    bool CopyFile(const std::string& source, const std::string& destinationFolder, bool overwrite) override;
    bool DeleteDirectoryWithFiles(const std::string& path) override;
    bool RenameFile(const std::string& oldPath, const std::string& newPath) override;
    bool RenameFolder(const std::string& oldPath, const std::string& newPath) override;
    // Appends the full path of every entry of a folder (one level); false for a missing path or a
    // non-folder.
    bool GetDirectoryItems(const std::string& path, std::vector<std::string>& items) override;
    // A file-system error other than a missing path is thrown as std::filesystem::filesystem_error.
    bool IsDirectory(const std::string& path) override;
};

}  // namespace flclientbase
