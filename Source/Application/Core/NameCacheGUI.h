#pragma once

#include <functional>
#include <memory>

namespace flmodellocator {
class IBackendRoot;
}

namespace flgui {

// The process-wide name cache of the user interface. Not built yet: CreateGlobal goes to the installed
// creator and does nothing without one.
class NameCacheGUI {
public:
    using GlobalCreator =
        std::function<void(const std::shared_ptr<flmodellocator::IBackendRoot>& backendRoot)>;

    NameCacheGUI() = delete;

    // Creates the process-wide name cache over the backend root when none exists.
    static void CreateGlobal(const std::shared_ptr<flmodellocator::IBackendRoot>& backendRoot);
    // Installs the creator (an empty one removes it).
    static void SetGlobalCreator(GlobalCreator creator);
};

}  // namespace flgui
