#pragma once

#include <boost/system/error_code.hpp>
#include <string>
#include <type_traits>

namespace flasiolib {
namespace error {

// The transport's own failure codes, reported in the "AsioLib" error category.
enum AsioLibError : int {
    RemoteSessionAlreadyEnding = 1,
    ConnectionAlreadyStopping = 2,
    ConnectionAlreadyClosing = 3,
    SendQueueLimitReached = 4,
    FinalCommandAlreadyQueued = 5,
    AckHandlerNotSupported = 6,
    WrongMagicCode = 7,
    LengthTooLong = 8,
    OffsetTooShort = 9,
    OffsetTooLong = 10,
    WrongState = 11,
    NotEnoughData = 12,
    NoRemoteSession = 13,
    NoGatewaySession = 14,
    CarrierMissing = 15,
    NoStreamSubscribers = 16,  // has no message text of its own
    ConnectionMissing = 17,
};

// The error category "AsioLib". Only the name and the messages are its own; every non-zero value is a
// failure. There is one instance, returned by GetAsioLibErrorCategory().
class asiolib_category_impl : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    // The value's message; "Unknown AsioLib-Error: <value>" for a value without one.
    std::string message(int value) const override;
};

boost::system::error_code make_error_code(AsioLibError value) noexcept;

}  // namespace error

const boost::system::error_category& GetAsioLibErrorCategory() noexcept;

}  // namespace flasiolib

namespace boost::system {
template <>
struct is_error_code_enum<flasiolib::error::AsioLibError> : std::true_type {};
}  // namespace boost::system
