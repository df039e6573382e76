#include "Core/AsioLib/AsioLibErrorCategory.h"

namespace flasiolib {
namespace error {

const char* asiolib_category_impl::name() const noexcept { return "AsioLib"; }

std::string asiolib_category_impl::message(int value) const {
    switch (value) {
        case RemoteSessionAlreadyEnding:
            return "RemoteSession is already ending";
        case ConnectionAlreadyStopping:
            return "Connection is already stopping";
        case ConnectionAlreadyClosing:
            return "Connection is already closing";
        case SendQueueLimitReached:
            return "Connection SendQueue limit reached";
        case FinalCommandAlreadyQueued:
            return "Final CCommand is already in SendQueue";
        case AckHandlerNotSupported:
            return "Ack handler not supported because CCommand V2 is not supported";
        case WrongMagicCode:
            return "Wrong MagicCode";
        case LengthTooLong:
            return "Length too long";
        case OffsetTooShort:
            return "Offset too short";
        case OffsetTooLong:
            return "Offset too long";
        case WrongState:
            return "Wrong state";
        case NotEnoughData:
            return "Not enough data";
        case NoRemoteSession:
            return "No RemoteSession available";
        case NoGatewaySession:
            return "No GatewaySession available";
        case CarrierMissing:
            return "Carrier missing";
        case ConnectionMissing:
            return "Connection missing";
        default:
            return "Unknown AsioLib-Error: " + std::to_string(value);
    }
}

boost::system::error_code make_error_code(AsioLibError value) noexcept {
    return boost::system::error_code(static_cast<int>(value), GetAsioLibErrorCategory());
}

}  // namespace error

const boost::system::error_category& GetAsioLibErrorCategory() noexcept {
    static const error::asiolib_category_impl instance;
    return instance;
}

}  // namespace flasiolib
