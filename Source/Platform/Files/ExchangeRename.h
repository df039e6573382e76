#pragma once

#include <string>

namespace flplatform {

// Puts a file or folder in place of another in one step, for replacing a whole folder without a moment
// in which neither the old nor the new one is there.
class ExchangeRename {
public:
    enum class Outcome {
        Exchanged,    // `to` existed: the two swapped places, the old `to` is now at `from`
        Renamed,      // `to` did not exist: `from` is now at `to`
        Unsupported,  // the file system has no such rename (EINVAL, ENOSYS): nothing changed
        Failed,       // nothing changed; `error` tells why
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        int error = 0;
    };

    // Exchanges `from` and `to` (renameat2 with RENAME_EXCHANGE) when `to` exists, renames `from` to `to`
    // without ever replacing an entry that appears meanwhile (RENAME_NOREPLACE) when it does not, then
    // flushes the folders. Unsupported lets the caller fall back to plain renames.
    static Result Move(const std::string& from, const std::string& to);

    // Tests only: true makes Move answer Unsupported without acting, as on a file system without it.
    static void SetUnsupportedForTests(bool unsupported);
};

}  // namespace flplatform
