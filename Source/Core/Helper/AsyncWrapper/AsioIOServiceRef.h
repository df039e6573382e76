#pragma once

#include <boost/asio/io_context.hpp>

#include "Core/Helper/AsyncWrapper/IIOService.h"

namespace flasyncwrapper {

// Posts calls onto an io_context it does not own (the process-wide one, see CreateIOServiceRef).
class AsioIOServiceRef : public IIOService {
public:
    explicit AsioIOServiceRef(boost::asio::io_context& ioService);

    void Post(Call&& call) override;
    void Post(const Call& call) override;

private:
    boost::asio::io_context* m_ioService;
};

}  // namespace flasyncwrapper
