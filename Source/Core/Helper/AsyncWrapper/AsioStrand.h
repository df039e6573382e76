#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/io_context_strand.hpp>
#include <memory>
#include <string>

#include "Core/Helper/AsyncWrapper/CountingStrandExecutor.h"
#include "Core/Helper/AsyncWrapper/IStrand.h"

namespace flasyncwrapper {

// A strand of an io_context. Every call handed to it is counted in the work counter until it has run. The
// name (e.g. "HttpClient") is for diagnostics only: a failed run-on check names the strand.
class AsioStrand : public IStrand {
public:
    explicit AsioStrand(boost::asio::io_context& ioService, std::string name = {});

    void Post(Call&& call) override;
    void Post(const Call& call) override;
    void Dispatch(Call&& call) override;
    void Dispatch(const Call& call) override;
    bool RunningInThisThread() const override;
    const std::string& GetName() const override { return m_name; }

    // Posts the call to the io_context's own queue and from there onto the strand. For the last step of an
    // object's life: when the final reference goes while the io_context is being torn down, the io_context's
    // queue is emptied while all its services still exist, whereas a call put straight into the strand's
    // queue may be destroyed only after the socket and timer services are gone. A call that never runs is
    // destroyed with the queue, so a call owning its object still frees it.
    static void PostThroughService(const std::shared_ptr<AsioStrand>& strand, Call call);

    // An executor over the strand (same context()), for code that binds asio completion handlers to it
    // directly; what it runs is counted like the strand's own calls.
    CountingStrandExecutor GetAsioStrand() const { return CountingStrandExecutor(m_strand); }

private:
    boost::asio::io_context::strand m_strand;
    const std::string m_name;
};

}  // namespace flasyncwrapper
