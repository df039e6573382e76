#pragma once

#include <memory>
#include <mutex>

namespace flinterprocessbase {

// The caller's proof of a registration with one of the inter-process services. It holds one shared
// reference that keeps the registration alive (a signal connection, a registry entry ...) until Release or
// the handle's destruction, whichever comes first. Services derive their handles from it to add what they
// must undo on release.
class NetworkCallbackHandleBase {
public:
    // Takes the reference over.
    explicit NetworkCallbackHandleBase(std::shared_ptr<void> reference) noexcept;
    NetworkCallbackHandleBase(const NetworkCallbackHandleBase&) = delete;
    NetworkCallbackHandleBase& operator=(const NetworkCallbackHandleBase&) = delete;
    virtual ~NetworkCallbackHandleBase();

    // Drops the reference. Calling it again does nothing more here. Any thread.
    virtual void Release();

    // Whether the reference is still held.
    bool HoldsReference() const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<void> m_reference;
};

}  // namespace flinterprocessbase
