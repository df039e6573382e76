#pragma once

#include <string>

#include "Core/Helper/Std/CException.h"

namespace flclientbase {

// ParseErrorCategory met a category name it does not know; the text is "Unknown error_category <name>".
class CategoryParseError : public flstd::CException {
public:
    explicit CategoryParseError(const std::string& categoryName);
};

}  // namespace flclientbase
