#include "Core/Management/MacHelpers/PrivilegedHelper/NSTaskHelper.h"

#include <string>
#include <vector>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Platform/Process/CommandRunner.h"
#include "Platform/Process/MainBundle.h"

namespace flmachelpers {

bool NSTaskHelper::launchHelperWithArguments(const HelperArguments& arguments) {
    const std::string name = flbranding::FLBranding::executablePathHelper();
    const std::string path = flplatform::MainBundle::pathForAuxiliaryExecutable(name);
    if (path.empty()) {
        ROVovaduz::sharedInstance().logErrorMessage(
            "Helper not found on Path: " + flplatform::MainBundle::bundlePath() + "/" + name);
        return false;
    }
    std::vector<std::string> argv{path};
    const std::vector<std::string> commandLine = arguments.argumentsAsArray();
    argv.insert(argv.end(), commandLine.begin(), commandLine.end());
    flplatform::CommandRunner::Start(argv);
    return true;
}

bool NSTaskHelper::launchPrivilegedHelperWithArguments(const HelperArguments& arguments,
                                                       const BlessedHelper::Handler& successHandler) {
    return launchPrivilegedHelperWithArguments(arguments, successHandler, {});
}

bool NSTaskHelper::launchPrivilegedHelperWithArguments(const HelperArguments& arguments,
                                                       const BlessedHelper::Handler& successHandler,
                                                       const BlessedHelper::Handler& errorHandler) {
    BlessedHelper helper;
    return helper.runBlessedHelperWithArguments(arguments, successHandler, errorHandler);
}

}  // namespace flmachelpers
