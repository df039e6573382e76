#pragma once

#include <cstdint>
#include <functional>

namespace flnetwork {

// The keep-alive layer's table of invitation texts, keyed by (partner client ID, number). The table itself
// is not built yet: Remove goes to an installed implementation and does nothing without one.
class InvitationTextStore {
public:
    using RemoveFunction = std::function<void(int32_t clientId, uint32_t number)>;

    // Removes the entry of that key pair.
    static void Remove(int32_t clientId, uint32_t number);

    // Installs the implementation Remove goes to (an empty function restores the default).
    static void SetRemoveImplementation(RemoveFunction remove);
};

}  // namespace flnetwork
