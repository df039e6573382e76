#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Backend/Account/IAccount.h"
#include "Core/Backend/Account/IAccountProfile.h"
#include "Core/Backend/Account/IAccountSession.h"
#include "Core/Backend/Account/ICompany.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Settings/UserSettings/UserSettings.h"

namespace fltest {

// Runs every call at once on the calling thread.
class InlineDispatcher : public flclientbase::IDispatcher {
public:
    void Post(Call call) override { call(); }
    void Dispatch(Call call) override { call(); }
    bool IsCurrentThread() override { return true; }
};

// User settings that keep their values in memory.
class MemoryUserSettings : public flshared::UserSettings {
public:
    explicit MemoryUserSettings()
        : flshared::UserSettings(L"UserSettings", flshared::UserSettings::IdentifierSource{}, nullptr) {}
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

// An account whose ID and signals the test drives.
class FakeAccount : public flaccount::IAccount {
public:
    explicit FakeAccount(uint32_t accountId = 0) : m_accountId(accountId) {}

    flstd::SignalConnection ConnectLoginStateChanged(LoginStateChangedCallback callback) override {
        return m_loginState.Connect(std::move(callback));
    }
    flstd::SignalConnection ConnectSignedUp(SignedUpCallback callback) override {
        return m_signedUp.Connect(std::move(callback));
    }
    uint32_t GetAccountId() const override { return m_accountId; }
    flaccount::LoginState GetLoginState() const override { return m_state; }
    std::shared_ptr<flaccount::IAccountProfile> GetProfile() const override { return nullptr; }
    std::shared_ptr<flaccount::ICompany> GetCompany() const override { return nullptr; }
    std::shared_ptr<flaccount::IAccountSession> GetAccountSession() const override { return nullptr; }

    void ChangeLoginState(flaccount::LoginState state) {
        m_state = state;
        m_loginState.Emit(state, flshared::ErrorCode(0));
    }
    void SignUp() { m_signedUp.Emit(); }

private:
    uint32_t m_accountId;
    flaccount::LoginState m_state = flaccount::LoginState{0};
    flstd::DirectSignal<void(flaccount::LoginState, const flshared::ErrorCode&)> m_loginState;
    flstd::DirectSignal<void()> m_signedUp;
};

}  // namespace fltest
