#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace flcustomizable {

// The names and limits of a configuration folder's contents. A folder holds the JSON file, its signature
// and, optionally, the files of kOptionalFiles; nothing else.
class CustomConfigurationFiles {
public:
    static constexpr std::string_view JsonFileName = "CustomConfiguration.json";
    static constexpr std::string_view SignatureFileName = "CustomConfiguration.json.sig";
    static constexpr std::string_view LogoFileName = "logo.png";
    static constexpr std::string_view Logo2xFileName = "logo@2x.png";
    static constexpr std::string_view DisclaimerFileName = "disclaimer.txt";
    static constexpr std::string_view TermsOfServiceFileName = "termsOfService.txt";
    static constexpr std::array<std::string_view, 4> OptionalFiles = {
        LogoFileName, Logo2xFileName, DisclaimerFileName, TermsOfServiceFileName};

    // Upper bounds for a single file and for a folder as a whole.
    static constexpr uint64_t MaxFileSize = 1024 * 1024;
    static constexpr uint64_t MaxTotalSize = 4 * 1024 * 1024;

    // True for the JSON, the signature and the optional file names.
    static bool IsAllowedFileName(std::string_view name);
    static bool IsOptionalFileName(std::string_view name);
};

}  // namespace flcustomizable
