#include "Core/Management/ClientBase/CategoryParseError.h"

namespace flclientbase {

CategoryParseError::CategoryParseError(const std::string& categoryName)
    : flstd::CException("Unknown error_category " + categoryName) {}

}  // namespace flclientbase
