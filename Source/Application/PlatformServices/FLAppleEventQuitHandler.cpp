#include "Application/PlatformServices/FLAppleEventQuitHandler.h"

#include <mutex>
#include <utility>

#include "Core/Helper/Logging/ROVovaduz.h"

namespace flapplication {
namespace {

std::mutex g_mutex;
std::weak_ptr<FLAppleEventQuitHandler> g_installed;

}  // namespace

void FLAppleEventQuitHandler::registerQuitApplicationEventHandler(Callback callback) {
    m_callback = std::move(callback);
    std::lock_guard lock(g_mutex);
    g_installed = weak_from_this();
}

void FLAppleEventQuitHandler::unregisterQuitApplicationEventHandler() {
    std::lock_guard lock(g_mutex);
    if (g_installed.lock().get() == this) g_installed.reset();
}

void FLAppleEventQuitHandler::applicationReceivedQuitAppleEvent(std::optional<uint32_t> reason) {
    const uint32_t code = reason.value_or(0);
    ROVovaduz::sharedInstance().logMessage("Received kAEQuitApplication, reason=" + FourCharacterText(code));
    if (m_callback) m_callback(code);
}

bool FLAppleEventQuitHandler::DeliverQuitRequest(std::optional<uint32_t> reason) {
    std::shared_ptr<FLAppleEventQuitHandler> handler;
    {
        std::lock_guard lock(g_mutex);
        handler = g_installed.lock();
    }
    if (!handler) return false;
    handler->applicationReceivedQuitAppleEvent(reason);
    return true;
}

std::string FLAppleEventQuitHandler::FourCharacterText(uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char byte = static_cast<char>((code >> shift) & 0xFF);
        text += (byte >= 0x20 && byte < 0x7F) ? byte : '?';
    }
    return text;
}

}  // namespace flapplication
