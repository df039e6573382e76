#include "Core/Http/Curl/CurlOptionValue.h"

#include <utility>

namespace flhttp {

CurlOptionValue CurlOptionValue::Number(int64_t value) {
    CurlOptionValue result;
    result.kind = Kind::Number;
    result.number = value;
    return result;
}

CurlOptionValue CurlOptionValue::Text(const char* value) {
    CurlOptionValue result;
    result.kind = Kind::Text;
    result.isNull = value == nullptr;
    if (value != nullptr) result.text = value;
    return result;
}

CurlOptionValue CurlOptionValue::List(std::vector<std::string> value) {
    CurlOptionValue result;
    result.kind = Kind::List;
    result.list = std::move(value);
    return result;
}

CurlOptionValue CurlOptionValue::Pointer(const void* value) {
    CurlOptionValue result;
    result.kind = Kind::Pointer;
    result.pointer = value;
    return result;
}

}  // namespace flhttp
