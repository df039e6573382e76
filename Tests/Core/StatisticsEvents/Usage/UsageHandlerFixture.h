#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "Core/StatisticsEvents/Usage/BehavioralStatisticsHandler.h"
#include "StatisticsEvents/FL/Common/BehavioralAnalyticsData.pb.h"
#include "Support/CoreRuntime.h"
#include "UsageTestDoubles.h"

namespace fltest {

// Settings in memory with the client logged in and its country known, an inline dispatcher, a registration
// the test notifies, and a send function that keeps what it was handed.
class UsageHandlerFixture : public CoreRuntime {
protected:
    using Handler = flguibackend::BehavioralStatisticsHandler;
    using Message = statisticsevents::fl::common::BehavioralAnalyticsData;

    void SetUp() override {
        CoreRuntime::SetUp();
        flhelper::StatisticsEventRegistry::ResetForTests();
        settings = std::make_shared<MemoryUserSettings>();
        SetText(L"Version", L"15.7.3");
        SetBool(L"Is_Logged_In", true);
        SetText(L"PublicIPCountry", L"DE");
        SetBool(L"Always_Online", true);
        SetBool(L"useUDP", false);
        dispatcher = std::make_shared<InlineDispatcher>();
    }

    void TearDown() override {
        handler.reset();
        settings.reset();
        flhelper::StatisticsEventRegistry::ResetForTests();
        CoreRuntime::TearDown();
    }

    void SetBool(const wchar_t* name, bool value) { flsettings::SetSettingValueBool(settings, name, value); }
    void SetText(const wchar_t* name, const std::wstring& value) {
        flsettings::WriteSettingString(settings, name, value);
    }
    void SetInt(const wchar_t* name, int32_t value) { flsettings::WriteSettingInt(settings, name, value); }
    void SetInstallationId(const std::vector<uint8_t>& bytes) {
        flsettings::SetSettingValueByteArray(settings, L"SUID",
                                             flstd::ByteArrayWrapper(bytes.data(), bytes.size()));
    }

    // The registration: `notifyAtOnce` tells the callback at registration (the configuration had the event
    // on already); `answerEmpty` stands for a process without statistics configuration.
    Handler::RegistrationFunction Registration(bool notifyAtOnce, bool answerEmpty = false) {
        return [this, notifyAtOnce, answerEmpty](const flhelper::StatisticsEvent& event,
                                                 Handler::RegistrationCallback callback) {
            if (answerEmpty) return flstd::SignalConnection();
            auto connection = configuration.Connect(callback);
            if (notifyAtOnce) callback(event, true);
            return connection;
        };
    }

    // The configuration tells the registered callbacks that the event is on.
    void NotifyEnabled() { configuration.Emit(Handler::MakeStatisticsEvent(), true); }

    void Create(std::shared_ptr<flaccount::IAccount> account = nullptr, Handler::ClientIdGetter getter = {},
                bool notifyAtOnce = true, bool answerEmpty = false) {
        handler =
            Handler::Create(
                settings, dispatcher, std::move(account), attributes,
                [this](const flhelper::StatisticsEvent& event, const google::protobuf::MessageLite& message) {
                    const auto& tags = event.GetTags();
                    sentEvents.push_back(tags.at("N") + "-" + tags.at("L") + "-" + tags.at("G") + "-" +
                                         tags.at("E"));
                    Message copy;
                    EXPECT_TRUE(copy.ParseFromString(message.SerializeAsString()));
                    sent.push_back(copy);
                },
                std::move(getter), Registration(notifyAtOnce, answerEmpty))
                .as_nullable();
    }

    // The actions of the sent messages, in order.
    std::vector<std::string> SentActions() const {
        std::vector<std::string> actions;
        for (const auto& message : sent) actions.push_back(message.event_action());
        return actions;
    }

    std::shared_ptr<MemoryUserSettings> settings;
    std::shared_ptr<InlineDispatcher> dispatcher;
    Handler::ClientAttributes attributes{"de", "OSX", "Debian GNU/Linux 12", false, 0, "linux-e10"};
    flstd::DirectSignal<void(const flhelper::StatisticsEvent&, bool)> configuration;
    std::shared_ptr<Handler> handler;
    std::vector<std::string> sentEvents;
    std::vector<Message> sent;
};

}  // namespace fltest
