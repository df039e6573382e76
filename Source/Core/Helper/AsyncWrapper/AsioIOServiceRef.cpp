#include "Core/Helper/AsyncWrapper/AsioIOServiceRef.h"

#include <boost/asio/post.hpp>
#include <utility>

#include "Platform/Time/CountedCall.h"

namespace flasyncwrapper {

AsioIOServiceRef::AsioIOServiceRef(boost::asio::io_context& ioService) : m_ioService(&ioService) {}

void AsioIOServiceRef::Post(Call&& call) {
    boost::asio::post(*m_ioService, flplatform::MakeCounted(std::move(call)));
}

void AsioIOServiceRef::Post(const Call& call) {
    boost::asio::post(*m_ioService, flplatform::MakeCounted(call));
}

}  // namespace flasyncwrapper
