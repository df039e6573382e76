#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "Platform/Files/FileStatus.h"

namespace flplatform {

// Replaces a file's content so that readers see the old or the new content, never a part: the content
// goes to a new temporary file in the same folder, is flushed to the disk, and is renamed over the file;
// the folder is flushed too. The steps are also offered one by one for callers that must do something
// between them (move an old file aside only once its replacement exists).
class AtomicFileWriter {
public:
    struct Temporary {
        FileResult result;
        std::string path;  // the temporary file; empty unless result is Ok
    };

    // Writes the content into a new file "<path>.tmp.XXXXXX" (created exclusively, with `mode`) and
    // flushes it; `path` itself is not touched. On failure nothing is left behind.
    static Temporary WriteTemporary(const std::string& path, std::string_view content, mode_t mode = 0600);

    // Renames the temporary file over `path` and flushes the folder. On failure the temporary file is
    // removed and `path` is unchanged.
    static FileResult Commit(const std::string& temporary, const std::string& path);

    // Removes a temporary file that is not going to be committed.
    static void Discard(const std::string& temporary);

    // WriteTemporary, then Commit.
    static FileResult Write(const std::string& path, std::string_view content, mode_t mode = 0600);

    // Writes the content into `path`, which must not exist yet (never through an existing entry or a
    // symbolic link), with `mode`, and flushes it. On failure the file is removed again.
    static FileResult WriteNew(const std::string& path, std::string_view content, mode_t mode = 0600);
};

}  // namespace flplatform
