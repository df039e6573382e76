#pragma once

#include <memory>

#include "Core/Settings/MID/IMID.h"

namespace flmid {

// The process-wide machine identifier: absent until StartMID (at network start) and after ReleaseMID (at
// final shutdown). Readers get a copy of the pointer, so the object lives while they use it. Any thread.
std::shared_ptr<IMID> GetMID();

// Installs the given identifier, or, without one, the platform's (CreatePlatformMID over the process-wide
// settings). A second start keeps the installed one.
void StartMID(std::shared_ptr<IMID> source = {});
// Removes the process-wide identifier.
void ReleaseMID();
// Tests only: back to absent.
void ResetMIDForTests();

}  // namespace flmid
