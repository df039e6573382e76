#include "Core/Http/Sinks/CreateSharedStreambuf.h"

namespace flhttp {

std::shared_ptr<boost::asio::streambuf> CreateSharedStreambuf() {
    return std::make_shared<boost::asio::streambuf>();
}

}  // namespace flhttp
