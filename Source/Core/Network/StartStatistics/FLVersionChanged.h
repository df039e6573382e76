#pragma once

namespace flapplication {

// The report of a changed program version to the infrastructure. The infrastructure connection is not built
// yet: a stand-in it will fill; it only records whether it is set up.
class FLVersionChanged {
public:
    FLVersionChanged() = delete;

    // Sets up the process-wide object; a second call does nothing.
    static void Init();
    // Drops the process-wide object; nothing happens without one.
    static void Release();
    static bool IsInitialized();
};

}  // namespace flapplication
