#pragma once

#include <cstdint>

namespace flaccount {

// The login state of the account, as the account's login-state signal reports it. Only the states this
// core reads are named so far; the account services give the others. While the state is one of the three
// named here the account knows its numeric ID.
enum class LoginState : int32_t {
    // The first state in which the account's ID is known.
    AccountKnown = 1,
    // A further state in which the account's ID is known, short of being logged in.
    AccountKnownNotLoggedIn = 3,
    // The account is logged in.
    LoggedIn = 4,
};

}  // namespace flaccount
