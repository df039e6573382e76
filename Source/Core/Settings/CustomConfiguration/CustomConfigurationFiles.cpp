#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"

#include <algorithm>

namespace flcustomizable {

bool CustomConfigurationFiles::IsOptionalFileName(std::string_view name) {
    return std::find(OptionalFiles.begin(), OptionalFiles.end(), name) != OptionalFiles.end();
}

bool CustomConfigurationFiles::IsAllowedFileName(std::string_view name) {
    return name == JsonFileName || name == SignatureFileName || IsOptionalFileName(name);
}

}  // namespace flcustomizable
