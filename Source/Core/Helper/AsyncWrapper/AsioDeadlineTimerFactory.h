#pragma once

#include <boost/asio/io_context.hpp>

#include "Core/Helper/AsyncWrapper/IDeadlineTimerFactory.h"

namespace flasyncwrapper {

// Makes AsioDeadlineTimers on one io_context (callers pass the process-wide one).
class AsioDeadlineTimerFactory : public IDeadlineTimerFactory {
public:
    explicit AsioDeadlineTimerFactory(boost::asio::io_context& ioService);

    std::shared_ptr<IDeadlineTimer> CreateSharedTimer() override;
    UniqueDeadlineTimer CreateTimer() override;

private:
    boost::asio::io_context* m_ioService;
};

}  // namespace flasyncwrapper
