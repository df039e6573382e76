#pragma once

#include <memory>

namespace flmodellocator {

class IBackendRoot;

// The process-wide backend root: installed by the desktop application when it starts, cleared by the core
// shutdown. Any thread may call.

// A copy of the installed root (empty before SetBackendRoot and after ResetBackendRoot).
std::shared_ptr<IBackendRoot> GetBackendRoot();
// Publishes the root, replacing an earlier one.
void SetBackendRoot(std::shared_ptr<IBackendRoot> backendRoot);
// Drops the installed root.
void ResetBackendRoot();

}  // namespace flmodellocator
