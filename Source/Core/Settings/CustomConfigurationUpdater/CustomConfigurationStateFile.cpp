#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationStateFile.h"

#include <unistd.h>

#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Platform/Files/AtomicFileWriter.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/Folders.h"

namespace flcustomizable {
namespace {

void Log(int level, const std::string& text) {
    FL_LOG(level, L"CustomConfigurationStateFile: " + flstd::Utf8ToWide(text));
}

}  // namespace

std::filesystem::path CustomConfigurationStateFile::Path() {
    const std::filesystem::path folder = CustomConfigurationsFolder();
    if (folder.empty()) return {};
    return folder / CustomConfigurationStateFileName;
}

std::optional<CustomConfigurationState> CustomConfigurationStateFile::Read() {
    const std::filesystem::path path = Path();
    if (path.empty()) return CustomConfigurationState();
    flplatform::FileReadOptions options;
    options.maxSize = MaxFileSize;
    options.trustedOwner = ::getuid();
    const flplatform::FileReadResult read = flplatform::FileReader::Read(path.string(), options);
    if (read.status == flplatform::FileStatus::Missing) return CustomConfigurationState();
    if (read.status != flplatform::FileStatus::Ok) {
        Log(LogLevelError, "the state file is not used: " + read.Result().Describe());
        return std::nullopt;
    }
    size_t skipped = 0;
    CustomConfigurationState state = CustomConfigurationState::Parse(read.content, &skipped);
    if (skipped != 0)
        Log(LogLevelWarning, std::to_string(skipped) + " lines of the state file are not records");
    return state;
}

bool CustomConfigurationStateFile::Write(const CustomConfigurationState& state) {
    const std::filesystem::path path = Path();
    if (path.empty()) {
        Log(LogLevelError, "there is no application-support folder for the state file");
        return false;
    }
    const flplatform::FileResult folder =
        flplatform::Folders::EnsurePrivate(path.parent_path().string(), ::getuid());
    if (!folder.IsOk()) {
        Log(LogLevelError, "the folder of the state file is not used: " + folder.Describe());
        return false;
    }
    const flplatform::FileResult written =
        flplatform::AtomicFileWriter::Write(path.string(), state.Format(), 0600);
    if (!written.IsOk()) {
        Log(LogLevelError, "the state file cannot be written: " + written.Describe());
        return false;
    }
    return true;
}

}  // namespace flcustomizable
