#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>

#include "Core/Http/Curl/CurlOptionSetter.h"

namespace flhttp {

// The CA bundle and revocation list files of every easy handle, from process-wide provider hooks.
//
// A path is the directory provider's text (with a "/" added when it is not empty and does not end in one)
// followed by the file provider's text, in UTF-8; it is empty while the file provider is not installed. This
// system installs no provider, so libcurl's own CA bundle is used and no revocation list is set; an embedding
// (or a test) may install them with SetProviders.
class CurlSSLPaths {
public:
    using Provider = std::function<std::wstring()>;

    // Sets CURLOPT_CAINFO to the CA bundle path when it is not empty; true when nothing was to be set or
    // libcurl took it.
    static bool SetCurlCAPaths(CURL* handle);
    static bool SetCurlCAPaths(CurlOptionSetter& setter);
    // The same with the revocation list path and CURLOPT_CRLFILE.
    static bool SetCurlCrlFile(CURL* handle);
    static bool SetCurlCrlFile(CurlOptionSetter& setter);

    static std::string GetCAPath();
    static std::string GetCrlPath();

    // Installs the providers; an empty function uninstalls one. The directory provider serves both paths.
    static void SetProviders(Provider directory, Provider caFile, Provider crlFile);
};

}  // namespace flhttp
