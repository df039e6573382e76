#pragma once

#include <memory>

namespace flplatform {
class FLMainWindowController;
}

namespace flapplication {

// The process-wide holder of the main window controller: the application delegate fills it once the main
// user interface exists and empties it at teardown; other components read the main window through it. Any
// thread.
class MainWindowHolder {
public:
    MainWindowHolder() = delete;

    // Empty before Set and after Reset.
    static std::shared_ptr<flplatform::FLMainWindowController> Get();
    // A new holder replaces the old one.
    static void Set(std::shared_ptr<flplatform::FLMainWindowController> controller);
    static void Reset();
};

}  // namespace flapplication
