#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Core/Backend/Account/LoginState.h"
#include "Core/Helper/Notices/ErrorCode.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace flaccount {

class IAccountProfile;
class IAccountSession;
class ICompany;

// The account of the signed-in user, as far as the core reads it: its login state and its changes, its
// sign-up, its numeric ID, its profile, its company and its account session. The account services
// implement it; the connections end the subscription when they are dropped or disconnected.
class IAccount {
public:
    using LoginStateChangedCallback = std::function<void(LoginState state, const flshared::ErrorCode& error)>;
    using SignedUpCallback = std::function<void()>;

    IAccount() = default;
    IAccount(const IAccount&) = delete;
    IAccount& operator=(const IAccount&) = delete;
    virtual ~IAccount();

    // Told each time the login state changes, with the new state and the error of the change (code 0 when
    // there was none).
    [[nodiscard]] virtual flstd::SignalConnection ConnectLoginStateChanged(
        LoginStateChangedCallback callback) = 0;
    // Told when an account has just been created (signed up) through this client.
    [[nodiscard]] virtual flstd::SignalConnection ConnectSignedUp(SignedUpCallback callback) = 0;
    // The account's numeric ID while the login state is 1, 3 or 4; otherwise 0.
    virtual uint32_t GetAccountId() const = 0;
    // The current login state.
    virtual LoginState GetLoginState() const = 0;
    // The account's profile, or none.
    virtual std::shared_ptr<IAccountProfile> GetProfile() const = 0;
    // The company the account belongs to, or none.
    virtual std::shared_ptr<ICompany> GetCompany() const = 0;
    // The current account session, or none while the account has no session.
    virtual std::shared_ptr<IAccountSession> GetAccountSession() const = 0;
    // True while the login state is LoggedIn.
    virtual bool IsLoggedIn() const { return GetLoginState() == LoginState::LoggedIn; }
};

}  // namespace flaccount
