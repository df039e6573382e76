#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace flplatform {

// File operations for files that a privileged process writes into system folders, where a local user
// must not be able to redirect them: the path is taken below the system root (SystemRoot) one component
// at a time and no symbolic link is followed on the way or at the end; owner and mode are changed on the
// opened descriptor, never by name.
class ProtectedFiles {
public:
    struct Rights {
        uid_t owner = 0;
        // std::nullopt keeps the group (or, for a new file, the one it was created with).
        std::optional<gid_t> group;
        mode_t mode = 0644;
    };

    // Writes the contents to a new temporary file in the target's folder, gives it the rights, flushes
    // it and renames it into place, so the target is replaced whole or not at all. A link at the target
    // is replaced, never written through. The folder must exist. False when the path is not absolute or
    // holds an empty, "." or ".." component, when a folder on the way is missing or a link, or when any
    // step fails; the temporary file is removed then.
    static bool WriteReplacing(const std::string& absolutePath, const std::string& contents,
                               const Rights& rights);

    // Opens the existing regular file read-only without blocking and without following a link, takes an
    // exclusive lock on it without waiting, and sets owner, group and mode on the descriptor. False when
    // the file cannot be opened (missing, a link, not a regular file), is locked by someone else, or the
    // owner or mode cannot be changed.
    static bool ApplyRights(const std::string& absolutePath, const Rights& rights);
};

}  // namespace flplatform
