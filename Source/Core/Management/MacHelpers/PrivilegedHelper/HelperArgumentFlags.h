#pragma once

#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"

namespace flmachelpers {

// The core's description of a helper request: the sixteen flags, in this order.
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
};

// A request with the defaults and every flag taken from the record.
HelperArguments MakeHelperArguments(const HelperArgumentFlags& flags);

}  // namespace flmachelpers
