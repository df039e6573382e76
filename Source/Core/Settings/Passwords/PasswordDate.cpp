#include "Core/Settings/Passwords/PasswordDate.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Time/PosixTimeText.h"

namespace flclientbase {

std::wstring PasswordDate() {
    return flstd::Utf8ToWide(PosixTimeToString(boost::posix_time::second_clock::universal_time()));
}

}  // namespace flclientbase
