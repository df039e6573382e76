#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Core/Backend/Account/IAccount.h"
#include "Core/Backend/Account/IAccountProfile.h"
#include "Core/Backend/Account/IAccountSession.h"
#include "Core/Backend/Account/ICompany.h"
#include "Core/Backend/Account/LoginState.h"
#include "Core/Helper/Crypto/Hash/OnlineAuthToken.h"
#include "Core/Helper/Crypto/Hash/OnlineAuthTokenParameters.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace fltest {

// A login state in which the account is not signed in (none of the states the core names).
inline constexpr flaccount::LoginState SignedOutState = flaccount::LoginState{0};

// A token that passes flencrypt::SignedTokenIsValid, signed with a test key; `text` tells tokens apart.
inline flaccount::SignedToken MakeValidSignedToken(const std::string& text = "AuditTestToken") {
    static const uint8_t key[] = {0x6b, 0x65, 0x79, 0x2d, 0x66, 0x6f, 0x72, 0x2d,
                                  0x74, 0x65, 0x73, 0x74, 0x73, 0x2d, 0x30, 0x31};
    flencrypt::OnlineAuthTokenParameters parameters(11, 33, text, flstd::ByteArrayWrapper(key, sizeof key));
    parameters.SetParameter2(22);
    return flaccount::SignedToken(parameters);
}

// A profile whose name the test sets; each change is announced on the setting thread.
class FakeAccountProfile : public flaccount::IAccountProfile {
public:
    explicit FakeAccountProfile(std::wstring name = {}) : m_name(std::move(name)) {}

    std::wstring GetName() const override {
        std::lock_guard lock(m_mutex);
        return m_name;
    }
    flstd::SignalConnection ConnectProfileChanged(ProfileChangedCallback callback) override {
        return m_changed.Connect(std::move(callback));
    }

    // Stores the name and announces a profile update (also when the name stays the same).
    void SetName(std::wstring name) {
        {
            std::lock_guard lock(m_mutex);
            m_name = std::move(name);
        }
        m_changed.Emit();
    }

private:
    mutable std::mutex m_mutex;
    std::wstring m_name;
    flstd::DirectSignal<void()> m_changed;
};

class FakeCompany : public flaccount::ICompany {
public:
    explicit FakeCompany(int32_t id) : m_id(id) {}
    int32_t GetId() const override { return m_id; }

private:
    const int32_t m_id;
};

// An account session that hands out the tokens the test stored, per scope, and records every request.
class FakeAccountSession : public flaccount::IAccountSession {
public:
    struct Request {
        std::string scope;
        int32_t argument2 = 0;
        int32_t argument3 = 0;
    };

    void SetToken(const std::string& scope, flaccount::SignedToken token) {
        std::lock_guard lock(m_mutex);
        m_tokens.insert_or_assign(scope, std::move(token));
    }

    flaccount::SignedToken GetToken(const std::string& scope, int32_t argument2,
                                    int32_t argument3) const override {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({scope, argument2, argument3});
        const auto found = m_tokens.find(scope);
        return found == m_tokens.end() ? flaccount::SignedToken() : found->second;
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, flaccount::SignedToken> m_tokens;
    mutable std::vector<Request> m_requests;
};

// An account whose login state, profile, company and session the test sets. Changing the login state
// announces it on the calling thread, after the new state is readable. Counts the subscriptions made.
class RecordingAccount : public flaccount::IAccount {
public:
    flstd::SignalConnection ConnectLoginStateChanged(LoginStateChangedCallback callback) override {
        std::lock_guard lock(m_mutex);
        ++m_loginStateConnects;
        return m_loginState.Connect(std::move(callback));
    }
    flstd::SignalConnection ConnectSignedUp(SignedUpCallback callback) override {
        return m_signedUp.Connect(std::move(callback));
    }
    uint32_t GetAccountId() const override { return 0; }
    flaccount::LoginState GetLoginState() const override {
        std::lock_guard lock(m_mutex);
        return m_state;
    }
    std::shared_ptr<flaccount::IAccountProfile> GetProfile() const override {
        std::lock_guard lock(m_mutex);
        return m_profile;
    }
    std::shared_ptr<flaccount::ICompany> GetCompany() const override {
        std::lock_guard lock(m_mutex);
        return m_company;
    }
    std::shared_ptr<flaccount::IAccountSession> GetAccountSession() const override {
        std::lock_guard lock(m_mutex);
        return m_session;
    }

    void SetProfile(std::shared_ptr<flaccount::IAccountProfile> profile) {
        std::lock_guard lock(m_mutex);
        m_profile = std::move(profile);
    }
    void SetCompany(std::shared_ptr<flaccount::ICompany> company) {
        std::lock_guard lock(m_mutex);
        m_company = std::move(company);
    }
    void SetSession(std::shared_ptr<flaccount::IAccountSession> session) {
        std::lock_guard lock(m_mutex);
        m_session = std::move(session);
    }
    // Sets the state without announcing it (the state an account already has when it is handed over).
    void SetLoginStateQuietly(flaccount::LoginState state) {
        std::lock_guard lock(m_mutex);
        m_state = state;
    }
    void ChangeLoginState(flaccount::LoginState state) {
        SetLoginStateQuietly(state);
        m_loginState.Emit(state, flshared::ErrorCode(0));
    }

    int LoginStateConnects() const {
        std::lock_guard lock(m_mutex);
        return m_loginStateConnects;
    }

private:
    mutable std::mutex m_mutex;
    flaccount::LoginState m_state = SignedOutState;
    std::shared_ptr<flaccount::IAccountProfile> m_profile;
    std::shared_ptr<flaccount::ICompany> m_company;
    std::shared_ptr<flaccount::IAccountSession> m_session;
    int m_loginStateConnects = 0;
    flstd::DirectSignal<void(flaccount::LoginState, const flshared::ErrorCode&)> m_loginState;
    flstd::DirectSignal<void()> m_signedUp;
};

}  // namespace fltest
