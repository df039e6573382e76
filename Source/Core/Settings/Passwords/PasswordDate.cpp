#include "Core/Settings/Passwords/PasswordDate.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Time/PosixTimeText.h"
#include "Platform/Time/Clock.h"

namespace flclientbase {

std::wstring PasswordDate() {
    // Whole seconds of the process-wide clock's UTC time.
    const boost::posix_time::ptime now = flplatform::Clock::Get().UtcNow();
    const boost::posix_time::ptime seconds(now.date(),
                                           boost::posix_time::seconds(now.time_of_day().total_seconds()));
    return flstd::Utf8ToWide(PosixTimeToString(seconds));
}

}  // namespace flclientbase
