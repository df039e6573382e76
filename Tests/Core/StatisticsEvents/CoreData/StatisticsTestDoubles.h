#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Statistics/IStatisticsConfiguration.h"
#include "Core/Helper/Statistics/IStatisticsWriter.h"
#include "Core/Management/ClientBase/IFLBaseClock.h"

namespace coredatatest {

// A statistics clock whose time the test sets; not-a-date-time at first.
class FakeClock : public flclientbase::IFLBaseClock {
public:
    boost::posix_time::ptime GetTime() override { return time; }
    void Resync() override { ++resyncs; }

    boost::posix_time::ptime time;
    int resyncs = 0;
};

// Keeps every event it is handed.
class CapturingWriter : public flhelper::IStatisticsWriter {
public:
    struct Event {
        flhelper::StatisticsTags tags;
        std::string payload;
    };

    void WriteEvent(const flhelper::StatisticsTags& tags, const flstd::ByteArrayWrapper& payload) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(
            {tags, payload.GetLength() == 0
                       ? std::string()
                       : std::string(reinterpret_cast<const char*>(payload.GetData()), payload.GetLength())});
    }
    void Flush() override {}

    std::vector<Event> Events() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

// Lets every event through.
class YesFilter : public flhelper::IStatisticsConfiguration {
public:
    bool IsEventEnabled(const flhelper::StatisticsEvent&) override { return true; }
};

// Sets locale variables for one test and gives the process its own values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
            ::unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LC_ADDRESS"};
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace coredatatest
