#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flhttp {

// One value handed to curl_easy_setopt, in a form a test can compare: a number, a text (or none), a string
// list, or an opaque pointer (user data and callback functions).
struct CurlOptionValue {
    enum class Kind {
        Number,   // long and curl_off_t options
        Text,     // char* options; isNull when the option is set to none
        List,     // curl_slist* options, as their strings (empty for none)
        Pointer,  // user data, callbacks, buffers
    };

    Kind kind = Kind::Number;
    int64_t number = 0;
    std::string text;
    bool isNull = false;
    std::vector<std::string> list;
    const void* pointer = nullptr;

    static CurlOptionValue Number(int64_t value);
    static CurlOptionValue Text(const char* value);
    static CurlOptionValue List(std::vector<std::string> value);
    static CurlOptionValue Pointer(const void* value);
};

}  // namespace flhttp
