#pragma once

#include <functional>
#include <string>

#include "Core/Helper/Signals/SignalConnection.h"

namespace flaccount {

// The profile of an account: the name it shows and a signal for its updates.
class IAccountProfile {
public:
    using ProfileChangedCallback = std::function<void()>;

    IAccountProfile() = default;
    IAccountProfile(const IAccountProfile&) = delete;
    IAccountProfile& operator=(const IAccountProfile&) = delete;
    virtual ~IAccountProfile();

    // The profile's name: the value of the latest profile update when not empty, else the one from sign-in.
    virtual std::wstring GetName() const = 0;
    // Told after each profile update (on any thread); the subscription lasts as long as the connection.
    [[nodiscard]] virtual flstd::SignalConnection ConnectProfileChanged(ProfileChangedCallback callback) = 0;
};

}  // namespace flaccount
