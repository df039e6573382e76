#pragma once

#include <map>
#include <string>

namespace flcustomizable {

// A downloaded configuration package: a JSON object with one member per file, named as the file and holding
// its bytes in base64, e.g. {"CustomConfiguration.json": "...", "CustomConfiguration.json.sig": "...",
// "logo.png": "..."}. Only the fixed file names of a configuration folder are accepted (so no paths, no
// sub-folders, no links), each file within the per-file limit and all of them within the total limit; the
// JSON file and its signature must be there.
class CustomConfigurationPackage {
public:
    // The files of the package by name, or false with the reason (no file content in it).
    static bool Parse(const std::string& body, std::map<std::string, std::string>& files,
                      std::string& reason);

    // Decodes base64 only in its one canonical form (standard alphabet, padding, no white space), so that a
    // lenient decoder cannot quietly drop a damaged tail. False for anything else.
    static bool DecodeStrictBase64(const std::string& text, std::string& bytes);
};

}  // namespace flcustomizable
