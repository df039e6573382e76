#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Statistics/IStatisticsWriter.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Core/Settings/Configuration/ConfigurationHub.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/CoreData/StatisticsTestDoubles.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Support/CoreRuntime.h"
#include "Support/QueueIOService.h"

namespace fltest {

// A statistics pipeline for one-shot reports: the process-wide statistics configuration over a hub whose
// deliveries the test makes, and a writer that keeps every event handed to it.
class StatisticsReportFixture : public CoreRuntime {
protected:
    using Bytes = std::vector<uint8_t>;

    // Queues the configuration adapter's callbacks until the test runs them.
    using QueueIOService = fltest::QueueIOService;
    using CapturingWriter = coredatatest::CapturingWriter;

    void SetUp() override {
        CoreRuntime::SetUp();
        ResetStatistics();
        m_settings = std::make_shared<flhelper::Settings>(L"ReportTestSettings", 0,
                                                          flhelper::Settings::ConverterList{},
                                                          flsettings::RegistryView::Default, nullptr, false);
        m_settings->SetValueByLogic(L"ClientIdOfSession", flsettings::SettingValue(int32_t{4711}));
        m_hub = std::make_shared<flconfiguration::ConfigurationHub>();
        m_io = std::make_shared<QueueIOService>();
        m_writer = std::make_shared<CapturingWriter>();
        flclientstatistics::StatisticsConfiguration::Initialize(m_hub, m_settings, m_io);
        m_guard = flhelper::StatisticsHandler::Set(
            m_writer, flclientstatistics::StatisticsConfiguration::GetInstance());
        flclientstatistics::GenericStatisticsWriter::SetSettingsPtr(m_settings);
    }

    void TearDown() override {
        m_guard = {};
        ResetStatistics();
        m_settings.reset();
        CoreRuntime::TearDown();
    }

    static void ResetStatistics() {
        flhelper::StatisticsHandler::ResetForTests();
        flclientstatistics::StatisticsConfiguration::ResetForTests();
        flclientstatistics::ClientStatisticsEvents::ResetForTests();
        flclientstatistics::GenericStatisticsWriter::ResetForTests();
    }

    // Applies a list of switched-off events, each given by its four codes, through the hub.
    void Deliver(const std::vector<std::vector<std::string>>& switchedOff) {
        Bytes list;
        for (const auto& codes : switchedOff) {
            Bytes inner;
            for (const auto& code : codes) Append(inner, Bytes(code.begin(), code.end()));
            Append(list, inner);
        }
        ASSERT_TRUE(
            m_hub->HandleFeatureConfigurationCommand(flconfiguration::ConfigurationCommand::MakeDelivery(
                flclientstatistics::StatisticsConfiguration::FeatureId,
                flclientstatistics::StatisticsConfiguration::DisabledEventsItem,
                flstd::ByteArrayWrapper(list.data(), list.size()),
                flconfiguration::ConfigurationAdapter::KindByteArray)));
        m_io->RunAll();
    }

    // The payloads of the events sent so far, parsed as Message, after checking each event's codes.
    template <typename Message>
    std::vector<Message> Reports(const std::string& library, const std::string& group,
                                 const std::string& event) {
        std::vector<Message> reports;
        for (const auto& sent : m_writer->Events()) {
            EXPECT_EQ(sent.tags.at("N"), "FL");
            EXPECT_EQ(sent.tags.at("L"), library);
            EXPECT_EQ(sent.tags.at("G"), group);
            EXPECT_EQ(sent.tags.at("E"), event);
            Message report;
            EXPECT_TRUE(report.ParseFromString(sent.payload));
            reports.push_back(report);
        }
        return reports;
    }

    std::shared_ptr<flhelper::Settings> m_settings;
    std::shared_ptr<flconfiguration::ConfigurationHub> m_hub;
    std::shared_ptr<QueueIOService> m_io;
    std::shared_ptr<CapturingWriter> m_writer;
    flhelper::Statistics::Guard m_guard;

private:
    static void Append(Bytes& out, const Bytes& entry) {
        const auto length = static_cast<uint32_t>(entry.size());
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
        out.insert(out.end(), entry.begin(), entry.end());
    }
};

}  // namespace fltest
