#pragma once

#include <curl/curl.h>

#include "Core/Http/Curl/CurlOptionValue.h"

namespace flhttp {

// Sees every option the easy-handle setup hands to libcurl, in order, before libcurl does. Lets the option
// table and the handling of refused options be checked without a transfer.
class CurlOptionObserver {
public:
    virtual ~CurlOptionObserver() = default;

    // `name` is the option's constant name, e.g. "CURLOPT_URL". CURLE_OK lets libcurl take the option; any
    // other code refuses it without calling libcurl, as if libcurl had answered that code.
    virtual CURLcode OnSetOption(CURLoption option, const char* name, const CurlOptionValue& value) = 0;
};

}  // namespace flhttp
