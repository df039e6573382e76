#pragma once

#include <cstddef>
#include <string>

// File operations for files that only their owner may read: preference domains and key files, over the
// checked operations of Platform/Files. Files are created with mode 0600; nothing here creates folders
// (Folders::EnsurePrivate does, with 0700).
namespace flplatform::PrivateFiles {

enum class ReadResult {
    Ok,
    Missing,   // no such file
    TooLarge,  // larger than the cap; nothing read
    Failed,    // not a regular file, or it could not be opened or read
};

// Reads the whole regular file into `content` when it holds at most `maxSize` bytes.
ReadResult ReadFile(const std::string& path, size_t maxSize, std::string& content);

// Replaces the file's content at once: the content goes to a new temporary file in the same folder (mode
// 0600), is flushed to the disk, and the temporary file is renamed over `path`; the folder is flushed too.
// Readers see the old or the new content, never a part. False, with nothing changed, on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& content);

enum class CreateResult {
    Created,
    Exists,  // the path exists already; it was not touched
    Failed,
};

// Creates the file with this content (mode 0600) only when the path does not exist yet; the content is
// complete before the file appears under its name, so two processes racing agree on one content.
CreateResult CreateFileExclusively(const std::string& path, const std::string& content);

// Renames the file to "<path><suffix>", or "<path><suffix>.<n>" for the first n from 1 whose name is free,
// so an earlier file of that name is kept. The new path, or empty when the rename failed.
std::string RenameAside(const std::string& path, const std::string& suffix);

// Gives the file a second name "<path><suffix>", or "<path><suffix>.<n>" for the first n from 1 whose name
// is free, and leaves it under its own name too (a hard link), so a rename over `path` afterwards keeps
// the old file and `path` never stops existing. Where no hard link can be made (a folder, a file system
// without them) the file is renamed instead. The new path, or empty when neither worked.
std::string KeepAside(const std::string& path, const std::string& suffix);

// The file exists (of any type; a dangling symbolic link counts).
bool Exists(const std::string& path);

}  // namespace flplatform::PrivateFiles
