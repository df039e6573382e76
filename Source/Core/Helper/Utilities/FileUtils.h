#pragma once

#include <filesystem>
#include <string>

namespace FileUtils {

// Reads the whole file, as bytes, into `content`. False, with a logged line, when the path does not exist,
// its size cannot be read or is 0 (directories and empty files among them), the file cannot be opened, or
// fewer bytes than its size can be read (a file that shrank, or one whose size the system only estimates);
// `content` is then unspecified.
bool ReadFileToString(const std::filesystem::path& path, std::string& content);

}  // namespace FileUtils
