#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace flclientbase {

// The client base's file-system work: existence tests, path splitting and conversion, sizes and times,
// copying, renaming and deleting files and folder trees, listing folders, and handing files and folders to
// the desktop for opening. Paths are UTF-8 unless an operation takes wide text.
//
// Existence answers are three-valued: 0 could not tell (file-system error), 1 yes, 2 no.
class IFileManager {
public:
    static constexpr int CouldNotTell = 0;
    static constexpr int Yes = 1;
    static constexpr int No = 2;

    virtual ~IFileManager() = default;

    virtual bool CreateRecursiveDirectory(const std::string& path) = 0;
    virtual bool DeletePath(const std::string& path) = 0;
    virtual bool DeletePaths(std::vector<std::string>& paths) = 0;
    virtual std::string GetDirectoryPart(const std::string& path) = 0;
    virtual std::string GetFileName(const std::string& path) = 0;
    virtual std::string GetRelativePath(const std::string& base, const std::string& path) = 0;
    virtual int FileExists(const std::string& path) = 0;
    virtual int FolderExists(const std::string& path) = 0;
    virtual bool IsAccessible(const std::string& path) = 0;
    virtual std::uint64_t GetFileSize(const std::string& path) = 0;
    virtual std::time_t GetFileTime(const std::string& path) = 0;
    virtual std::string ToNativePath(const std::string& path) = 0;
    virtual bool IsUncPath(const std::string& path) = 0;
    virtual bool IsUncRoot(const std::string& path) = 0;
    virtual unsigned CountPathElements(const std::string& path) = 0;
    virtual bool ContainsSlash(const std::string& path) = 0;
    virtual std::string ToBackslashes(const std::string& path) = 0;
    virtual std::string ToForwardSlashes(const std::string& path) = 0;
    virtual bool IsPathTooLong(const std::string& path) = 0;
    virtual std::uint64_t GetTotalSize(std::string& path) = 0;
    virtual bool IsReadWriteAccessible(const std::string& path) = 0;
    virtual bool CanCreateFile(const std::string& path) = 0;
    virtual void OpenFile(const std::wstring& path) = 0;
    virtual void OpenPath(const std::wstring& path) = 0;
    virtual void OpenParentFolder(const std::wstring& path) = 0;
    virtual std::wstring GetDesktopPath() = 0;
    virtual std::wstring GetDesktopFolder() = 0;
    virtual std::wstring GetDownloadPath() = 0;
    virtual void NormalizePathEncoding(std::wstring& path) = 0;
    virtual bool CopyDirectoryWithFiles(const std::string& source, const std::string& destination,
                                        bool recursive, bool overwrite) = 0;
    virtual bool CopyFile(const std::string& source, const std::string& destinationFolder,
                          bool overwrite) = 0;
    virtual bool DeleteDirectoryWithFiles(const std::string& path) = 0;
    virtual bool RenameFile(const std::string& oldPath, const std::string& newPath) = 0;
    virtual bool RenameFolder(const std::string& oldPath, const std::string& newPath) = 0;
    virtual bool GetDirectoryItems(const std::string& path, std::vector<std::string>& items) = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
};

}  // namespace flclientbase
