#include "Core/Management/MacHelpers/PrivilegedHelper/BlessedHelper.h"

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/SystemHelperInstaller.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/UnixSocketHelperClient.h"
#include "Platform/Process/MainBundle.h"
#include "Platform/Process/Workspace.h"

namespace flmachelpers {
namespace {

std::wstring Wide(const std::string& text) { return flstd::Utf8ToWide(text); }

void LogInstallerError(const char* what, const IHelperInstaller::Error& error) {
    const ROVovaduz& log = ROVovaduz::sharedInstance();
    log.logErrorMessage(std::string("BlessedHelper: ") + what);
    log.logErrorMessage((boost::format("BlessedHelper: %1% / %2%") % error.domain % error.code).str());
}

}  // namespace

BlessedHelper::BlessedHelper()
    : BlessedHelper(
          [](const std::string& jobLabel) -> std::shared_ptr<IPrivilegedHelperClient> {
              return UnixSocketHelperClient::Connect(jobLabel);
          },
          std::make_shared<SystemHelperInstaller>()) {}

BlessedHelper::BlessedHelper(Connector connector, std::shared_ptr<IHelperInstaller> installer)
    : m_connector(std::move(connector)), m_installer(std::move(installer)) {}

std::string BlessedHelper::ownVersion() {
    const auto version = flversion::GetProgramBuildVersion();
    return (boost::format("%1%.%2%.%3%") % version.GetMajor() % version.GetMinor() % version.GetBuild())
        .str();
}

std::string BlessedHelper::mainBundleUrl() {
    std::string url = flplatform::Workspace::FileUrlForAbsolutePath(flplatform::MainBundle::bundlePath());
    if (url.back() != '/') url += '/';
    return url;
}

std::shared_ptr<IPrivilegedHelperClient> BlessedHelper::helper() {
    const std::string jobLabel = flbranding::FLBranding::blessedHelperJobName();
    std::shared_ptr<IPrivilegedHelperClient> proxy = m_connector(jobLabel);

    const std::string own = ownVersion();
    const std::optional<std::string> installed = proxy ? proxy->version() : std::nullopt;
    ROVovaduz::sharedInstance().logWithFormat(
        boost::wformat(L"Installed helper version: %s; own bundle version: %s") %
        Wide(installed.value_or("(null)")) % Wide(own));

    if (proxy && installed == own && !proxy->needsUpdate(mainBundleUrl(), jobLabel)) return proxy;

    const int status = m_installer->createAuthorization();
    if (status != 0) {
        ROVovaduz::sharedInstance().logErrorWithFormat(
            boost::wformat(L"BlessedHelper: unable to create authorization %d") % status);
        return nullptr;
    }
    // The old connection is dropped before the helper is replaced.
    proxy.reset();
    IHelperInstaller::Error error;
    if (!m_installer->removeHelper(jobLabel, error)) LogInstallerError("unable to remove old helper", error);
    if (!m_installer->blessHelper(jobLabel, error)) LogInstallerError("unable to bless helper", error);
    m_installer->freeAuthorization();
    return m_connector(jobLabel);
}

bool BlessedHelper::runBlessedHelperWithArguments(const HelperArguments& arguments,
                                                  const Handler& successHandler,
                                                  const Handler& errorHandler) {
    bool result = false;
    if (const auto proxy = helper()) {
        HelperArguments request = arguments;
        request.bundlePath = flplatform::MainBundle::bundlePath();
        result = proxy->runWithArguments(request, flbranding::FLBranding::blessedHelperJobName());
        proxy->terminate();
    }
    if (result && successHandler) successHandler();
    if (!result && errorHandler) errorHandler();
    return result;
}

}  // namespace flmachelpers
