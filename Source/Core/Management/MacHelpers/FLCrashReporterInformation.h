#pragma once

#include <string>

namespace flmachelpers {

// The text a crash report of this process carries: up to six lines "<label padded to 23><value>" about
// the machine model, the version, the build's hash, the user's languages, whether the process is a daemon
// and whether it was shutting down.
class FLCrashReporterInformation {
public:
    // Builds the text and hands it to the process's crash-reporter text.
    static void setCrashReporterInfo(bool shutdown);
    static void setDefaultCrashReporterInfo();
    static void setShutDownCrashReporterInfo();

    // The text setCrashReporterInfo hands over.
    static std::string crashReporterText(bool shutdown);
};

}  // namespace flmachelpers
