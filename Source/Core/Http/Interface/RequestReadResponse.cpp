#include "Core/Http/Interface/RequestReadResponse.h"

#include <curl/curl.h>

#include <cstdlib>

namespace flhttp {

RequestReadResponse RequestReadResponse::FromCount(std::size_t count) {
    return RequestReadResponse(count, Data);
}

RequestReadResponse RequestReadResponse::FromCode(Code code) {
    if (code != Pause && code != EndOfBody && code != Abort) {
        std::abort();
    }
    return RequestReadResponse(0, code);
}

std::size_t RequestReadResponse::ToCurlValue() const {
    switch (m_code) {
        case Data:
            return m_count;
        case Pause:
            return CURL_READFUNC_PAUSE;
        case EndOfBody:
            return 0;
        case Abort:
            return CURL_READFUNC_ABORT;
    }
    std::abort();
}

}  // namespace flhttp
