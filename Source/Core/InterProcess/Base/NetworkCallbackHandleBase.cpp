#include "Core/InterProcess/Base/NetworkCallbackHandleBase.h"

#include <utility>

namespace flinterprocessbase {

NetworkCallbackHandleBase::NetworkCallbackHandleBase(std::shared_ptr<void> reference) noexcept
    : m_reference(std::move(reference)) {}

NetworkCallbackHandleBase::~NetworkCallbackHandleBase() { NetworkCallbackHandleBase::Release(); }

void NetworkCallbackHandleBase::Release() {
    std::shared_ptr<void> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped = std::move(m_reference);
    }
    // The reference goes outside the lock: its destructor may call back into the service.
}

bool NetworkCallbackHandleBase::HoldsReference() const {
    std::lock_guard lock(m_mutex);
    return m_reference != nullptr;
}

}  // namespace flinterprocessbase
