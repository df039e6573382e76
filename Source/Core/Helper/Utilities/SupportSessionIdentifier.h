#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Utilities/GenericSessionIdentifier.h"

namespace flhelper {

// The session code of a support session: kind letter "s", no text of its own.
class SupportSessionIdentifier : public GenericSessionIdentifier {
public:
    // Number 0 ("s00-000-000").
    SupportSessionIdentifier();
    explicit SupportSessionIdentifier(int32_t number);
    // The code as typed, e.g. "s12-345-678"; an empty (or blank) input makes the empty text.
    explicit SupportSessionIdentifier(const std::wstring& input);
};

}  // namespace flhelper
