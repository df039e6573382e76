#pragma once

#include <string>

namespace flplatform {

// Publishes a finished file under its final name only when nothing has that name yet, so two processes
// creating the same file at once never overwrite each other: one wins, the other finds the winner's file.
class NoReplaceRename {
public:
    enum class Outcome {
        Renamed,       // `from` is now at `to`, and the folder is flushed
        TargetExists,  // an entry stands at `to` (it was not touched); `from` is still there
        Failed,        // nothing changed; `error` tells why
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        int error = 0;
    };

    // Renames `from` to `to` without ever replacing an entry at `to` (renameat2 with RENAME_NOREPLACE; on a
    // file system without it, a hard link to `to` that fails when `to` exists, then `from` is unlinked).
    static Result Move(const std::string& from, const std::string& to);

    // Tests only: true makes Move take the hard-link way, as on a file system without the no-replace rename.
    static void SetWithoutRenameFlagForTests(bool without);
};

}  // namespace flplatform
