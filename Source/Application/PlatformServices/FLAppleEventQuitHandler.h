#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace flapplication {

// Receives the request to quit the application that another instance or the desktop sends, with its
// reason as a number. One handler is installed at a time.
class FLAppleEventQuitHandler : public std::enable_shared_from_this<FLAppleEventQuitHandler> {
public:
    using Callback = std::function<void(uint32_t reason)>;

    // Keeps the block and installs this object as the receiver of quit requests.
    void registerQuitApplicationEventHandler(Callback callback);
    // Removes this object as the receiver (when it is the installed one).
    void unregisterQuitApplicationEventHandler();
    // Logs the request and calls the block, when set, with the reason (0 when the request has none).
    void applicationReceivedQuitAppleEvent(std::optional<uint32_t> reason);

    // Hands a quit request to the installed receiver; false when none is installed.
    static bool DeliverQuitRequest(std::optional<uint32_t> reason);

    // The reason as four characters, each byte from the highest down ("quia" for 0x71756961); bytes
    // outside printable ASCII as '?'.
    static std::string FourCharacterText(uint32_t code);

private:
    Callback m_callback;
};

}  // namespace flapplication
