#include "Core/Helper/AsyncWrapper/AsioStrand.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <utility>

namespace flasyncwrapper {

AsioStrand::AsioStrand(boost::asio::io_context& ioService) : m_strand(ioService) {}

void AsioStrand::Post(Call&& call) { boost::asio::post(m_strand, std::move(call)); }

void AsioStrand::Post(const Call& call) { boost::asio::post(m_strand, call); }

void AsioStrand::Dispatch(Call&& call) { boost::asio::dispatch(m_strand, std::move(call)); }

void AsioStrand::Dispatch(const Call& call) { boost::asio::dispatch(m_strand, call); }

bool AsioStrand::RunningInThisThread() const { return m_strand.running_in_this_thread(); }

void AsioStrand::PostThroughService(const std::shared_ptr<AsioStrand>& strand, Call call) {
    boost::asio::post(strand->GetAsioStrand().context(),
                      [strand, call = std::move(call)]() mutable { strand->Post(std::move(call)); });
}

}  // namespace flasyncwrapper
