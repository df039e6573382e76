#include "Core/Http/Curl/CurlSSLPaths.h"

#include <boost/format.hpp>
#include <mutex>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhttp {

namespace {

struct Providers {
    std::mutex mutex;
    CurlSSLPaths::Provider directory;
    CurlSSLPaths::Provider caFile;
    CurlSSLPaths::Provider crlFile;
};

Providers& GetProviders() {
    static Providers providers;
    return providers;
}

std::string BuildPath(const CurlSSLPaths::Provider& directoryProvider,
                      const CurlSSLPaths::Provider& fileProvider) {
    if (!fileProvider) return {};
    // A file provider without a directory provider is a broken installation: use the file text alone
    // rather than failing every request.
    std::wstring path = directoryProvider ? directoryProvider() : std::wstring();
    if (!path.empty() && path.back() != L'/') path += L'/';
    path += fileProvider();
    return flstd::WideToUtf8(path);
}

bool SetPath(CurlOptionSetter& setter, const std::string& path, CURLoption option, const char* optionName,
             const wchar_t* logPrefix) {
    if (path.empty()) return true;
    const CURLcode result = setter.SetText(option, optionName, path.c_str());
    if (result == CURLE_OK) return true;
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1%: curl_easy_setopt(%2%) failed: %3%") % logPrefix %
                                     flstd::Utf8ToWide(optionName) %
                                     flstd::Utf8ToWide(curl_easy_strerror(result)));
    return false;
}

}  // namespace

std::string CurlSSLPaths::GetCAPath() {
    Providers& providers = GetProviders();
    std::lock_guard lock(providers.mutex);
    return BuildPath(providers.directory, providers.caFile);
}

std::string CurlSSLPaths::GetCrlPath() {
    Providers& providers = GetProviders();
    std::lock_guard lock(providers.mutex);
    return BuildPath(providers.directory, providers.crlFile);
}

void CurlSSLPaths::SetProviders(Provider directory, Provider caFile, Provider crlFile) {
    Providers& providers = GetProviders();
    std::lock_guard lock(providers.mutex);
    providers.directory = std::move(directory);
    providers.caFile = std::move(caFile);
    providers.crlFile = std::move(crlFile);
}

bool CurlSSLPaths::SetCurlCAPaths(CurlOptionSetter& setter) {
    return SetPath(setter, GetCAPath(), CURLOPT_CAINFO, "CURLOPT_CAINFO", L"CurlSSLPaths::SetCurlCAPaths");
}

bool CurlSSLPaths::SetCurlCAPaths(CURL* handle) {
    CurlOptionSetter setter(handle, nullptr);
    return SetCurlCAPaths(setter);
}

bool CurlSSLPaths::SetCurlCrlFile(CurlOptionSetter& setter) {
    return SetPath(setter, GetCrlPath(), CURLOPT_CRLFILE, "CURLOPT_CRLFILE", L"CurlSSLPaths::SetCurlCrlFile");
}

bool CurlSSLPaths::SetCurlCrlFile(CURL* handle) {
    CurlOptionSetter setter(handle, nullptr);
    return SetCurlCrlFile(setter);
}

}  // namespace flhttp
