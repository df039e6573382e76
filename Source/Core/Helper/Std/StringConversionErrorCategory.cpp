#include "Core/Helper/Std/StringConversionErrorCategory.h"

namespace flstd {

const char* StringConversionErrorCategory::name() const noexcept { return "string conversion error"; }

std::string StringConversionErrorCategory::message(int value) const {
    switch (value) {
        case static_cast<int>(StringConversionError::Success):
            return "success";
        case static_cast<int>(StringConversionError::ConversionError):
            return "boost::locale::conv::conversion_error";
        default:
            return "unknown error value in StringConversionErrorCategory::message";
    }
}

const StringConversionErrorCategory& GetStringConversionErrorCategory() noexcept {
    static const StringConversionErrorCategory instance;
    return instance;
}

boost::system::error_code MakeStringConversionErrorCode(StringConversionError value) noexcept {
    return boost::system::error_code(static_cast<int>(value), GetStringConversionErrorCategory());
}

}  // namespace flstd
