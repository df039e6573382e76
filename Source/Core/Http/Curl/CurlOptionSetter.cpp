#include "Core/Http/Curl/CurlOptionSetter.h"

#include <string>
#include <vector>

namespace flhttp {

CURLcode CurlOptionSetter::Observe(CURLoption option, const char* name, const CurlOptionValue& value) const {
    if (m_observer == nullptr) return CURLE_OK;
    return m_observer->OnSetOption(option, name, value);
}

CURLcode CurlOptionSetter::SetNumber(CURLoption option, const char* name, long value) {
    const CURLcode refused = Observe(option, name, CurlOptionValue::Number(value));
    if (refused != CURLE_OK) return refused;
    return curl_easy_setopt(m_handle, option, value);
}

CURLcode CurlOptionSetter::SetOffset(CURLoption option, const char* name, curl_off_t value) {
    const CURLcode refused = Observe(option, name, CurlOptionValue::Number(value));
    if (refused != CURLE_OK) return refused;
    return curl_easy_setopt(m_handle, option, value);
}

CURLcode CurlOptionSetter::SetText(CURLoption option, const char* name, const char* value) {
    const CURLcode refused = Observe(option, name, CurlOptionValue::Text(value));
    if (refused != CURLE_OK) return refused;
    return curl_easy_setopt(m_handle, option, value);
}

CURLcode CurlOptionSetter::SetList(CURLoption option, const char* name, curl_slist* value) {
    if (m_observer != nullptr) {
        std::vector<std::string> strings;
        for (const curl_slist* item = value; item != nullptr; item = item->next)
            strings.emplace_back(item->data);
        const CURLcode refused = Observe(option, name, CurlOptionValue::List(std::move(strings)));
        if (refused != CURLE_OK) return refused;
    }
    return curl_easy_setopt(m_handle, option, value);
}

CURLcode CurlOptionSetter::SetPointer(CURLoption option, const char* name, void* value) {
    const CURLcode refused = Observe(option, name, CurlOptionValue::Pointer(value));
    if (refused != CURLE_OK) return refused;
    return curl_easy_setopt(m_handle, option, value);
}

}  // namespace flhttp
