#pragma once

#include <memory>

namespace flplatform {
class FLMainWindowController;
}

namespace flapplication {

class FLBriskelCustomizationPropertiesImpl;

// The base of the application delegate: the process's loggers, the edition and the main window holder.
// Main thread.
class FLAppDelegateBK {
public:
    // Creates the process's loggers (process type "G") unless they exist.
    FLAppDelegateBK();
    virtual ~FLAppDelegateBK();

    FLAppDelegateBK(const FLAppDelegateBK&) = delete;
    FLAppDelegateBK& operator=(const FLAppDelegateBK&) = delete;

    // The process-wide edition id: 11 with custom properties, 10 without.
    void setupEdition(const FLBriskelCustomizationPropertiesImpl& customizationProperties);
    // Stores the controller in the main window holder, then lets the IPC object send what it held back
    // until the user interface was ready.
    void setupLegacyMainWindow(std::shared_ptr<flplatform::FLMainWindowController> mainWindowController);
    void teardownLegacyMainWindow();
};

}  // namespace flapplication
