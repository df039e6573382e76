#include "Core/Management/MacHelpers/FLSignalHandler.h"

#include <boost/format.hpp>
#include <exception>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Process/SignalWaiter.h"

namespace flmachelpers {

std::shared_ptr<FLSignalHandler> FLSignalHandler::create(int signalNumber, Block block) {
    try {
        return std::shared_ptr<FLSignalHandler>(new FLSignalHandler(signalNumber, std::move(block)));
    } catch (const std::exception& error) {
        FL_LOG_FORMAT(300, boost::wformat(L"FLSignalHandler::create: signal %1% cannot be handled: %2%") %
                               signalNumber % flstd::Utf8ToWide(error.what()));
        return nullptr;
    }
}

FLSignalHandler::FLSignalHandler(int signalNumber, Block block)
    : m_signalNumber(signalNumber), m_block(std::make_shared<Block>(std::move(block))) {
    // The block runs on the main loop; a handler that ended meanwhile drops it.
    std::weak_ptr<Block> weakBlock = m_block;
    m_waiter = std::make_unique<flplatform::SignalWaiter>(
        flasyncwrapper::GetGlobalIOService(), signalNumber, [weakBlock] {
            flplatform::MainLoop::Main().Post([weakBlock] {
                if (const std::shared_ptr<Block> block = weakBlock.lock(); block && *block) (*block)();
            });
        });
}

FLSignalHandler::~FLSignalHandler() = default;

}  // namespace flmachelpers
