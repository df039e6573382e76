#pragma once

#include <memory>

namespace flplatform {

// The process-wide controller of the clipboard's providers. Not built yet: a stand-in the clipboard will
// fill. The shared instance is empty until one is installed; an installed instance is registered with
// FLSingletonRegistry, so `resetSharedInstances` drops it.
class PasteboardProviderController {
public:
    virtual ~PasteboardProviderController();

    // The installed instance, or empty.
    static std::shared_ptr<PasteboardProviderController> sharedInstance();
    // Installs the shared instance (empty removes it).
    static void setSharedInstance(std::shared_ptr<PasteboardProviderController> instance);

    // Stops providing the clipboard's contents.
    virtual void shutdown() {}
};

}  // namespace flplatform
