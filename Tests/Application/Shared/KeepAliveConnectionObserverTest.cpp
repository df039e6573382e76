#include <gtest/gtest.h>

#include <memory>

#include "Application/Shared/KeepAliveConnectionObserver.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "Support/CoreRuntime.h"

namespace {

using flshared::KeepAliveConnectionObserver;

class KeepAliveConnectionObserverTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        settings = std::make_shared<flhelper::Settings>(L"KeepAliveTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        settings->RegisterProperty(L"Is_Logged_In", flsettings::SettingValue(false),
                                   flsettings::PropertyFlag::KindBool);
        settings->RegisterProperty(L"ClientIdOfSession", flsettings::SettingValue(int32_t{0}),
                                   flsettings::PropertyFlag::KindInt32);
    }
    void TearDown() override {
        flshared::SettingsHolder::ResetForTests();
        settings.reset();
        CoreRuntime::TearDown();
    }

    void SetLoggedIn(bool value) { flsettings::SetSettingValueBool(settings, L"Is_Logged_In", value); }
    void SetClientId(int32_t value) { flsettings::WriteSettingInt(settings, L"ClientIdOfSession", value); }
    void GoOnline() {
        SetClientId(5);
        SetLoggedIn(true);
    }

    std::shared_ptr<flhelper::Settings> settings;
    int calls = 0;
    KeepAliveConnectionObserver::Callback Counter() {
        return [this] { ++calls; };
    }
};

TEST_F(KeepAliveConnectionObserverTest, RefusesAnEmptyCallbackAndMissingSettings) {
    KeepAliveConnectionObserver observer(settings);
    EXPECT_EQ(observer.Register({}, true), KeepAliveConnectionObserver::RegisterRefused);
    // The refusal stored nothing, so a real registration is still accepted.
    EXPECT_EQ(observer.Register(Counter(), true), KeepAliveConnectionObserver::RegisterWaiting);

    // The process-wide holder is empty: the observer has no settings.
    KeepAliveConnectionObserver withoutSettings;
    EXPECT_EQ(withoutSettings.Register(Counter(), true), KeepAliveConnectionObserver::RegisterRefused);
    EXPECT_EQ(calls, 0);
}

TEST_F(KeepAliveConnectionObserverTest, ASecondRegistrationIsRefusedUntilUnregistered) {
    KeepAliveConnectionObserver observer(settings);
    EXPECT_EQ(observer.Register(Counter(), false), KeepAliveConnectionObserver::RegisterWaiting);
    int secondCalls = 0;
    EXPECT_EQ(observer.Register([&] { ++secondCalls; }, false),
              KeepAliveConnectionObserver::RegisterAlreadyRegistered);
    observer.Unregister();
    EXPECT_EQ(observer.Register([&] { ++secondCalls; }, false), KeepAliveConnectionObserver::RegisterWaiting);
    GoOnline();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(KeepAliveConnectionObserverTest, OfflineCallbackRunsOnceWhenTheClientComesOnline) {
    KeepAliveConnectionObserver observer(settings);
    EXPECT_EQ(observer.Register(Counter(), false), KeepAliveConnectionObserver::RegisterWaiting);
    // Logged in without an ID, or an ID without being logged in, is not online.
    SetLoggedIn(true);
    EXPECT_EQ(calls, 0);
    SetLoggedIn(false);
    SetClientId(5);
    EXPECT_EQ(calls, 0);
    SetLoggedIn(true);
    EXPECT_EQ(calls, 1);
    // Dropped after its first call: going offline and online again calls nothing, and the slot is free.
    SetLoggedIn(false);
    SetLoggedIn(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(observer.Register(Counter(), false), KeepAliveConnectionObserver::RegisterCalledAtOnce);
    EXPECT_EQ(calls, 2);
}

TEST_F(KeepAliveConnectionObserverTest, KeptCallbackRunsOnEveryComingOnlineOnly) {
    KeepAliveConnectionObserver observer(settings);
    EXPECT_EQ(observer.Register(Counter(), true), KeepAliveConnectionObserver::RegisterWaiting);
    GoOnline();
    EXPECT_EQ(calls, 1);
    // Writes that leave the client online are no new coming online.
    SetClientId(6);
    SetLoggedIn(true);
    EXPECT_EQ(calls, 1);
    SetClientId(0);
    SetClientId(7);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(observer.Register(Counter(), true), KeepAliveConnectionObserver::RegisterAlreadyRegistered);
}

TEST_F(KeepAliveConnectionObserverTest, WhileOnlineTheCallbackRunsAtOnce) {
    GoOnline();
    flshared::SettingsHolder::Set(settings);
    KeepAliveConnectionObserver observer;  // over the process-wide settings
    EXPECT_EQ(observer.Register(Counter(), true), KeepAliveConnectionObserver::RegisterCalledAtOnce);
    EXPECT_EQ(calls, 1);
    SetLoggedIn(false);
    SetLoggedIn(true);
    EXPECT_EQ(calls, 2);
}

TEST_F(KeepAliveConnectionObserverTest, NothingRunsAfterTheObserverIsGone) {
    {
        KeepAliveConnectionObserver observer(settings);
        observer.Register(Counter(), true);
    }
    GoOnline();
    EXPECT_EQ(calls, 0);
}

}  // namespace
