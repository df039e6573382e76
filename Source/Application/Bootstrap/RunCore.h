#pragma once

namespace flapplication {

class FLDesktopApplicationOSX;

// The core's start sequence: Initialize, the connection to a background service when running as a launch
// agent, the main logger by the "Logging" setting, Start, the control-command handler on the IPC object and
// the statistics. True when the core is up; false as soon as Initialize or Start fails (nothing is undone:
// the shutdown releases what exists). Main thread only.
bool RunCore(FLDesktopApplicationOSX& application);

// Logs "ShutDownOnce" and shuts the core application object down; only the first call in the process does
// anything. Any thread.
void ShutdownCoreOnce(FLDesktopApplicationOSX& application);

// Tests only: lets the next ShutdownCoreOnce shut down again.
void ResetShutdownCoreOnceForTests();

}  // namespace flapplication
