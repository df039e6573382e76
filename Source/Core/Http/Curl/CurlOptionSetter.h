#pragma once

#include <curl/curl.h>

#include "Core/Http/Curl/CurlOptionObserver.h"

namespace flhttp {

// curl_easy_setopt with the value's type spelled out, so that an observer can see (and refuse) each option.
// Without an observer every call goes straight to libcurl.
class CurlOptionSetter {
public:
    CurlOptionSetter(CURL* handle, CurlOptionObserver* observer) : m_handle(handle), m_observer(observer) {}

    CURLcode SetNumber(CURLoption option, const char* name, long value);
    CURLcode SetOffset(CURLoption option, const char* name, curl_off_t value);
    // A null text sets the option to none.
    CURLcode SetText(CURLoption option, const char* name, const char* value);
    CURLcode SetList(CURLoption option, const char* name, curl_slist* value);
    CURLcode SetPointer(CURLoption option, const char* name, void* value);

    // Callback functions: libcurl reads them back with their own type, so they are passed on unchanged.
    template <typename Function>
    CURLcode SetFunction(CURLoption option, const char* name, Function* function) {
        const CURLcode refused =
            Observe(option, name, CurlOptionValue::Pointer(reinterpret_cast<const void*>(function)));
        if (refused != CURLE_OK) return refused;
        return curl_easy_setopt(m_handle, option, function);
    }

    CURL* Handle() const { return m_handle; }

private:
    CURLcode Observe(CURLoption option, const char* name, const CurlOptionValue& value) const;

    CURL* m_handle;
    CurlOptionObserver* m_observer;
};

}  // namespace flhttp
