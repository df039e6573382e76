#pragma once

namespace flapplication {

// The report of this process's start to the infrastructure. The infrastructure connection is not built yet: a
// stand-in it will fill; it only records whether it is set up.
class FLStartStatistics {
public:
    FLStartStatistics() = delete;

    // Sets up the process-wide object; a second call does nothing.
    static void Init();
    // Drops the process-wide object; nothing happens without one.
    static void Release();
    static bool IsInitialized();
};

}  // namespace flapplication
