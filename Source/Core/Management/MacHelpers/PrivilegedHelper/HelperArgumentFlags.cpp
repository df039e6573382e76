#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArgumentFlags.h"

namespace flmachelpers {

HelperArguments MakeHelperArguments(const HelperArgumentFlags& flags) {
    HelperArguments arguments;
    arguments.deleteOverrides = flags.deleteOverrides;
    arguments.updateLaunchPropertyLists = flags.updateLaunchPropertyLists;
    arguments.launchPropertyListValue = flags.launchPropertyListValue;
    arguments.loadDaemon = flags.loadDaemon;
    arguments.startAppAsProcess = flags.startAppAsProcess;
    arguments.waitForGuiTermination = flags.waitForGuiTermination;
    arguments.waitForServiceTermination = flags.waitForServiceTermination;
    arguments.uninstall = flags.uninstall;
    arguments.deletePreferences = flags.deletePreferences;
    arguments.host = flags.host;
    arguments.addAuthPluginMechanism = flags.addAuthPluginMechanism;
    arguments.removeAuthPluginMechanism = flags.removeAuthPluginMechanism;
    arguments.deleteAuthPlugin = flags.deleteAuthPlugin;
    arguments.configureTestMaster = flags.configureTestMaster;
    arguments.installRemotePrinting = flags.installRemotePrinting;
    arguments.uninstallRemotePrinting = flags.uninstallRemotePrinting;
    return arguments;
}

}  // namespace flmachelpers
