#include "Core/Helper/Crypto/Certificate/EnumFlags.h"

#include "Core/Helper/Logging/Logging.h"

namespace flencrypt {

void LogEnumFlagsValueBeyondLast(uint64_t value) {
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"EnumFlags::With: given value %1% beyond LastValue") % value);
}

}  // namespace flencrypt
