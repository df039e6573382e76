#include "Core/Backend/Errors/CheckUnexpectedSystemError.h"

#include <boost/format.hpp>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flbackend {

bool CheckUnexpectedSystemError(const boost::system::error_code& error, const std::wstring& context) {
    if (!error) return true;
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1%: unexpected system error %2% (%3%)") % context %
                                     error.value() % flstd::Utf8ToWide(error.message()));
    return false;
}

}  // namespace flbackend
