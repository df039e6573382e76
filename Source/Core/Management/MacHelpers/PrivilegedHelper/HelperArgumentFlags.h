#pragma once

namespace flmachelpers {

// The core's description of a helper request: the sixteen flags, in this order. The request itself
// (HelperArguments) carries them as its own properties.
struct HelperArgumentFlags {
    bool deleteOverrides = false;
    bool updateLaunchPropertyLists = false;
    bool launchPropertyListValue = false;
    bool loadDaemon = false;
    bool startAppAsProcess = false;
    bool waitForGuiTermination = false;
    bool waitForServiceTermination = false;
    bool uninstall = false;
    bool deletePreferences = false;
    bool host = false;
    bool addAuthPluginMechanism = false;
    bool removeAuthPluginMechanism = false;
    bool deleteAuthPlugin = false;
    bool configureTestMaster = false;
    bool installRemotePrinting = false;
    bool uninstallRemotePrinting = false;

    bool operator==(const HelperArgumentFlags&) const = default;
};

}  // namespace flmachelpers
