#include "Core/Helper/AsyncWrapper/AsioDeadlineTimerFactory.h"

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"

namespace flasyncwrapper {

AsioDeadlineTimerFactory::AsioDeadlineTimerFactory(boost::asio::io_context& ioService)
    : m_ioService(&ioService) {}

std::shared_ptr<IDeadlineTimer> AsioDeadlineTimerFactory::CreateSharedTimer() {
    // One allocation for the object and its reference counter.
    return std::make_shared<AsioDeadlineTimer>(*m_ioService);
}

UniqueDeadlineTimer AsioDeadlineTimerFactory::CreateTimer() {
    return UniqueDeadlineTimer(std::make_unique<AsioDeadlineTimer>(*m_ioService));
}

}  // namespace flasyncwrapper
