#include "Core/Helper/NetworkAddress/HostName.h"

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/HostResolver.h"

std::wstring GetHostName() {
    std::string name;
    int error = 0;
    if (!flplatform::HostResolver::gethostname(name, error)) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"GetHostName: gethostname failed with error %1%") % error);
        return {};
    }
    return flstd::Utf8ToWideChecked(name, true);
}

std::wstring LookUpDNS(const std::wstring& hostName) {
    std::string address;
    int error = 0;
    if (!flplatform::HostResolver::LookUpIPv4(flstd::WideToUtf8(hostName), address, error)) {
        FL_LOG(LogLevelError,
               L"LookUpDNS failed for " + hostName + L", socket error = " + std::to_wstring(error));
        return {};
    }
    return flstd::Utf8ToWide(address);
}
