#pragma once

#include <boost/system/error_code.hpp>
#include <string>

namespace flsecurenetwork {

// The failure values of asynchronous messaging over the secure channel, reported in the category
// "AsyncMessaging".
enum class AsyncMessagingError : int {
    WrongData = 1,
    InvalidParameters = 2,
};

// The category "AsyncMessaging": its name and the values' messages; every value other than 0 is a
// failure. There is one instance, returned by GetAsyncMessagingErrorCategory().
class AsyncMessagingErrorCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    // The value's message; "unknown error" (without the value) for a value without one.
    std::string message(int value) const override;
};

// The one process-wide instance. It is never destroyed, so codes held past static destruction stay valid.
const boost::system::error_category& GetAsyncMessagingErrorCategory() noexcept;

}  // namespace flsecurenetwork
