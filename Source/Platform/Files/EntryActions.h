#pragma once

#include <string>

#include "Platform/Files/FileStatus.h"

namespace flplatform {

// Single changes to one entry of the file system.
class EntryActions {
public:
    // Gives the entry (not a link's target) the owner and group of the folder that holds it. Only the
    // super-user can give away a file; for anyone else a different owner fails with EPERM.
    static FileResult CopyOwnerFromParent(const std::string& path);
    // Removes a file or a link (never a link's target, never a folder); Missing when there is none.
    static FileResult Remove(const std::string& path);
};

}  // namespace flplatform
