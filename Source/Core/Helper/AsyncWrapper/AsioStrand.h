#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/io_context_strand.hpp>

#include "Core/Helper/AsyncWrapper/IStrand.h"

namespace flasyncwrapper {

// A strand of an io_context.
class AsioStrand : public IStrand {
public:
    explicit AsioStrand(boost::asio::io_context& ioService);

    void Post(Call&& call) override;
    void Post(const Call& call) override;
    void Dispatch(Call&& call) override;
    void Dispatch(const Call& call) override;
    bool RunningInThisThread() const override;

    // The underlying strand, for code that binds asio completion handlers to it directly.
    boost::asio::io_context::strand& GetAsioStrand() { return m_strand; }

private:
    boost::asio::io_context::strand m_strand;
};

}  // namespace flasyncwrapper
