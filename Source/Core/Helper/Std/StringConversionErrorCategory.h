#pragma once

#include <boost/system/error_code.hpp>
#include <string>

namespace flstd {

// Values of the string conversion error category.
enum class StringConversionError : int {
    Success = 0,
    ConversionError = 1,
};

// Error category of the string conversions, named "string conversion error". There is one instance,
// returned by GetStringConversionErrorCategory().
class StringConversionErrorCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    std::string message(int value) const override;
};

const StringConversionErrorCategory& GetStringConversionErrorCategory() noexcept;

boost::system::error_code MakeStringConversionErrorCode(StringConversionError value) noexcept;

}  // namespace flstd
