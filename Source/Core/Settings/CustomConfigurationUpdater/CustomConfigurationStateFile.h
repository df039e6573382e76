#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "Core/Settings/CustomConfiguration/CustomConfigurationState.h"

namespace flcustomizable {

// The file "CustomConfigurationState" in "<application support>/CustomConfigurations/": the revocations and
// floors the updater recorded. The updater runs in the user's process, so the file belongs to the user:
// it is read only when it is a regular file of this user that group and others cannot write, in a folder
// that passes the same check, and written whole and atomically with mode 0600.
class CustomConfigurationStateFile {
public:
    // Far more than any number of configurations needs; a larger file is not read.
    static constexpr size_t MaxFileSize = 256 * 1024;

    // The file's path; empty without an application-support folder.
    static std::filesystem::path Path();

    // The recorded state: empty when the file does not exist yet; nullopt (logged) when it exists but
    // cannot be read or fails the checks. Lines that are not records are skipped (logged).
    static std::optional<CustomConfigurationState> Read();
    // Replaces the file with the state; false (logged) when that failed, the file then unchanged.
    static bool Write(const CustomConfigurationState& state);
};

}  // namespace flcustomizable
