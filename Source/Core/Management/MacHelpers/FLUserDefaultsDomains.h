#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace flmachelpers {

// Copies a user preference domain into a file of the product's application-support folder and imports
// such a file back into a domain. Domains are the preference system's JSON domains of the current user; a
// domain named with a folder is the domain file "<folder>/<name>.json". The files are JSON objects.
class FLUserDefaultsDomains {
public:
    // The product's folder of these files: "<home>/Library/Application Support/<product>".
    static std::string applicationSupportPath();

    // replaceDefaultsInDomain(target, defaults of the source domain).
    static void replaceDefaultsInDomain(const std::string& target, const std::optional<std::string>& folder,
                                        const std::string& sourceDomain);
    // Writes the object atomically to the file named by the last path component of `target` in the
    // application-support folder (created when missing), giving folder and file the owner of their parent.
    // A null value writes nothing. False when the file could not be written.
    static bool replaceDefaultsInDomain(const std::string& target, const Json::Value& defaults);
    // Gives the path the owner and group of its parent folder; errors are ignored.
    static void changeFileAttributes(const std::string& path);
    // Imports the application-support file `fileName` into the domain of that name (in `folder` when given):
    // with merge, the file's entries overlay the domain's; without, the file's entries replace the domain.
    // The file is deleted in every case. False when nothing was imported.
    static bool importDefaultsWithDomain(const std::string& fileName,
                                         const std::optional<std::string>& folder, bool merge);
};

}  // namespace flmachelpers
