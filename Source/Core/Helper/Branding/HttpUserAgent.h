#pragma once

#include <cstddef>

#include "Core/Helper/Branding/BrandingData.h"

namespace flhelper {

// The user agent of every HTTP request the process sends, as a wide text like the core's other texts; the
// HTTP client's easy-handle setup sends it in UTF-8.
inline constexpr wchar_t HttpUserAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Corvane)";

namespace detail {
// The wide and the narrow form of the brand data must never drift apart.
constexpr bool SameAsciiText(const wchar_t* wide, const char* narrow) {
    std::size_t i = 0;
    for (; wide[i] != 0 && narrow[i] != 0; ++i) {
        if (wide[i] != static_cast<wchar_t>(static_cast<unsigned char>(narrow[i]))) {
            return false;
        }
    }
    return wide[i] == 0 && narrow[i] == 0;
}
}  // namespace detail

static_assert(detail::SameAsciiText(HttpUserAgent, flbranding::kHttpUserAgent));

}  // namespace flhelper
