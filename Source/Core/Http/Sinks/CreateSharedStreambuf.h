#pragma once

#include <boost/asio/streambuf.hpp>
#include <memory>

namespace flhttp {

// A new stream buffer without size limit, held by a shared pointer.
std::shared_ptr<boost::asio::streambuf> CreateSharedStreambuf();

}  // namespace flhttp
