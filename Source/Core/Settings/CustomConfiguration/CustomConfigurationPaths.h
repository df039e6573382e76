#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace flcustomizable {

// Where custom configurations live. The installation's read-only data folder ("Library" beside the
// program's shared data) stands for the application bundle; the per-ID folders are
// "<application support>/CustomConfigurations/<ID>/".

// True when the ID is 1 to 32 ASCII letters and digits. No path is ever formed from another ID.
bool IsValidCustomConfigurationId(const std::string& id);
bool IsValidCustomConfigurationId(const std::wstring& id);

// The configuration ID stored in the installation: the first line of the file "CustomConfigurationId" in
// `dataFolder`, with surrounding white space removed. Empty when the file is missing, larger than a line
// should be, or holds an invalid ID (the latter is logged).
std::wstring CustomConfigurationIdBriskel(const std::filesystem::path& dataFolder);

// The folders to search for the configuration `id`, in search order. Without write-safe folders: the
// installation data folder first, then "<application support>/CustomConfigurations/<ID>" when the
// application-support folder is known. With write-safe folders only the latter. An invalid ID gives no
// folders (logged).
std::vector<std::wstring> CustomConfigurationPathsWithId(const std::wstring& id,
                                                         const std::filesystem::path& dataFolder,
                                                         bool writeSafeFolders);

// "<application support>/CustomConfigurations": the per-ID folders and the updater's state file live there.
// Empty when there is no application-support folder.
std::filesystem::path CustomConfigurationsFolder();

// The name of the updater's state file in that folder. It is a valid ID as well, so no per-ID folder is
// ever formed for an ID of that name.
inline constexpr char CustomConfigurationStateFileName[] = "CustomConfigurationState";

// The per-ID folder below the application-support folder; empty for an invalid ID, for the ID that names
// the state file, or when there is no application-support folder.
std::filesystem::path CustomConfigurationFolderForId(const std::wstring& id);

// The ID given by the installation medium. There are no disk images here and no tool is run: always "".
std::wstring DefaultCustomConfigurationId(const std::filesystem::path& dataFolder);

}  // namespace flcustomizable
