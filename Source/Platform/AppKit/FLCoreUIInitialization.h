#pragma once

namespace flplatform {

// The set-up of the user-interface library that the application runs once at start. Without a windowing
// system there is nothing to set up; the library only remembers that it was done.
class FLCoreUIInitialization {
public:
    static void initializeCoreUI();
    static bool isInitialized();

    // Tests only.
    static void ResetForTests();
};

}  // namespace flplatform
