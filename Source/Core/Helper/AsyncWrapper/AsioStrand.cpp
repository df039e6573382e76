#include "Core/Helper/AsyncWrapper/AsioStrand.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <utility>

#include "Platform/Time/CountedCall.h"

namespace flasyncwrapper {

AsioStrand::AsioStrand(boost::asio::io_context& ioService, std::string name)
    : m_strand(ioService), m_name(std::move(name)) {}

void AsioStrand::Post(Call&& call) { boost::asio::post(m_strand, flplatform::MakeCounted(std::move(call))); }

void AsioStrand::Post(const Call& call) { boost::asio::post(m_strand, flplatform::MakeCounted(call)); }

void AsioStrand::Dispatch(Call&& call) {
    boost::asio::dispatch(m_strand, flplatform::MakeCounted(std::move(call)));
}

void AsioStrand::Dispatch(const Call& call) {
    boost::asio::dispatch(m_strand, flplatform::MakeCounted(call));
}

bool AsioStrand::RunningInThisThread() const { return m_strand.running_in_this_thread(); }

void AsioStrand::PostThroughService(const std::shared_ptr<AsioStrand>& strand, Call call) {
    boost::asio::post(strand->m_strand.context(),
                      flplatform::MakeCounted(
                          [strand, call = std::move(call)]() mutable { strand->Post(std::move(call)); }));
}

}  // namespace flasyncwrapper
