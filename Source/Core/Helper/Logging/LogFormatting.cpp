#include "Core/Helper/Logging/LogFormatting.h"

namespace {

template <class Format>
auto Render(const Format& format) {
    try {
        return format.str();
    } catch (const boost::io::format_error&) {
        Format tolerant(format);
        tolerant.exceptions(boost::io::no_error_bits);
        return tolerant.str();
    }
}

}  // namespace

std::wstring RenderLogFormat(const boost::wformat& format) { return Render(format); }

std::string RenderLogFormat(const boost::format& format) { return Render(format); }
