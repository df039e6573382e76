#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvent.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientstatistics::ClientStatisticsEvent;
using flhelper::StatisticsEventRegistry;

class StatisticsEventNumberingTest : public fltest::CoreRuntime {};

// Nothing in this program registers an event before the test, and no code names the client's table: the
// numbers below are those the table's static initialisation gave.
TEST_F(StatisticsEventNumberingTest, PredefinedEventsHoldTheNumbersOfTheirStartUpOrder) {
    // The empty key, the 60 predefined events and the 3 burned identifiers.
    EXPECT_EQ(StatisticsEventRegistry::GetCount(), 64u);

    struct Case {
        const char* library;
        const char* group;
        const char* event;
        uint64_t number;
    };
    const std::vector<Case> cases = {
        {"CHAT", "CPR", "NM", 1},    {"CHAT", "CPR", "NMR", 6},    {"CB", "NET", "WHTTP", 7},
        {"GUI", "AUD", "REC", 29},   {"APP", "START", "STAT", 33}, {"NET", "SESS", "STAT", 36},
        {"NET", "STRT", "STAT", 37}, {"NET", "BLKSCR", "1", 39},   {"SIGHTRA", "SESS", "STAT", 51},
        {"KOB", "HTML", "RESP", 59}, {"KOB", "LIST", "LOAD", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library) + "-" + c.group + "-" + c.event);
        EXPECT_EQ(ClientStatisticsEvent(c.library, c.group, c.event).GetIndex(), c.number);
    }

    // Two objects of one identifier share its number; none of the above added an entry.
    const ClientStatisticsEvent first("NET", "STRT", "STAT");
    const ClientStatisticsEvent second("NET", "STRT", "STAT");
    EXPECT_EQ(first.GetIndex(), 37u);
    EXPECT_EQ(second.GetIndex(), 37u);
    EXPECT_EQ(StatisticsEventRegistry::GetCount(), 64u);

    // A new identifier takes the next number, after the burned ones.
    EXPECT_EQ(ClientStatisticsEvent("NET", "NEW", "ID").GetIndex(), 64u);
    EXPECT_EQ(flhelper::StatisticsEvent("XY", "ALL", "BA", "STAT").GetIndex(), 65u);
    EXPECT_EQ(StatisticsEventRegistry::GetCount(), 66u);
}

}  // namespace
