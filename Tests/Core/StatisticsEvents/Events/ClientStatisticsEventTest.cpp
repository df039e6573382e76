#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Statistics/StatisticsEventBurnedException.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/StatisticsEvents/Events/ClientEvent.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvent.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Core/StatisticsEvents/Events/EventIdentifier.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientstatistics::ClientEvent;
using flclientstatistics::ClientStatisticsEvent;
using flclientstatistics::ClientStatisticsEvents;
using flclientstatistics::GetEventIdentifier;
using flhelper::StatisticsEventBurnedException;
using flhelper::StatisticsEventRegistry;

// Each test starts from the registry as static initialisation left it.
class StatisticsEventsTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ClientStatisticsEvents::ResetForTests();
    }
    void TearDown() override {
        ClientStatisticsEvents::ResetForTests();
        CoreRuntime::TearDown();
    }

    // The element list in which the configuration names an event.
    static flstd::ByteArrayWrapper CodeList(const std::vector<std::wstring>& codes) {
        std::vector<flstd::ByteArrayWrapper> elements;
        for (const std::wstring& code : codes)
            elements.push_back(flhelper::SerializeWideStringUtf16(code, false));
        return flhelper::ByteArrayHelper::VectorToByteArray(elements);
    }

    // Entries in the registry, the empty key included; also the number the next new identifier takes.
    static uint64_t Count() { return StatisticsEventRegistry::GetCount(); }
};

TEST_F(StatisticsEventsTest, CarriesProductFlAndTheThreeCodes) {
    const ClientStatisticsEvent event("NET", "SESS", "STAT");
    const flhelper::StatisticsTags expected = {{"N", "FL"}, {"L", "NET"}, {"G", "SESS"}, {"E", "STAT"}};
    EXPECT_EQ(event.GetTags(), expected);
    EXPECT_EQ(GetEventIdentifier(event), "FL-NET-SESS-STAT");
    EXPECT_EQ(event.GetIndex(), ClientStatisticsEvents::Get(ClientEvent::NET_SESS_STAT).GetIndex());
}

TEST_F(StatisticsEventsTest, AcceptsEveryLibraryOfTheClient) {
    const char* const libraries[] = {"CB", "CHAT", "D",   "DT",  "GUI", "GUIB",    "GUIH", "NET", "PL",
                                     "SH", "PLUM", "APP", "UIM", "PI",  "SIGHTRA", "KOB",  "IOT"};
    for (const char* library : libraries) {
        SCOPED_TRACE(library);
        const ClientStatisticsEvent event(library, "TEST", "EV");
        EXPECT_EQ(event.GetTags().at("L"), library);
        EXPECT_NE(event.GetIndex(), 0u);
    }
}

TEST_F(StatisticsEventsTest, RefusesALibraryOutsideTheTableNamingIt) {
    // Exact and case-sensitive: a lower-case or lengthened code, a library of another component ("ALL" is
    // made as a plain event elsewhere) and the empty code are all refused.
    struct Case {
        const char* library;
        const char* text;
    };
    const Case cases[] = {
        {"net", "Unexpected library net"},   {"NET ", "Unexpected library NET "},
        {"NETX", "Unexpected library NETX"}, {"ALL", "Unexpected library ALL"},
        {"", "Unexpected library "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        try {
            ClientStatisticsEvent event(c.library, "SESS", "STAT");
            ADD_FAILURE() << "no exception";
        } catch (const StatisticsEventBurnedException&) {
            ADD_FAILURE() << "wrong exception type";
        } catch (const flstd::CException& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
}

TEST_F(StatisticsEventsTest, AnEmptyCodeGivesNumberZeroAndRegistersNothing) {
    const uint64_t before = Count();
    struct Case {
        const char* group;
        const char* event;
    };
    const Case cases[] = {{"", "STAT"}, {"SESS", ""}, {"", ""}};
    for (const Case& c : cases) {
        const ClientStatisticsEvent event("NET", c.group, c.event);
        EXPECT_EQ(event.GetIndex(), 0u);
    }
    EXPECT_EQ(Count(), before);
    // The next identifier still takes the next number: nothing was used up.
    EXPECT_EQ(ClientStatisticsEvent("NET", "NEXT", "ONE").GetIndex(), before);
}

TEST_F(StatisticsEventsTest, BurnedIdentifiersCannotBeMade) {
    struct Case {
        const char* library;
        const char* group;
        const char* event;
        const char* text;
    };
    const Case cases[] = {
        {"CHAT", "CPR", "NCR", "FL-CHAT-CPR-NCR"},
        {"CHAT", "CPR", "GCR", "FL-CHAT-CPR-GCR"},
        {"GUI", "AD", "ACT", "FL-GUI-AD-ACT"},
    };
    const uint64_t before = Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ClientStatisticsEvent event(c.library, c.group, c.event);
            ADD_FAILURE() << "no exception";
        } catch (const StatisticsEventBurnedException& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
        // The configuration's form of the same identifier becomes the empty event.
        const flhelper::StatisticsEvent fromConfiguration = flhelper::StatisticsEvent::FromByteArray(CodeList(
            {L"FL", flstd::Utf8ToWide(c.library), flstd::Utf8ToWide(c.group), flstd::Utf8ToWide(c.event)}));
        EXPECT_EQ(fromConfiguration.GetIndex(), 0u);
    }
    EXPECT_EQ(Count(), before);
}

TEST_F(StatisticsEventsTest, APredefinedIdentifierCannotBeBurned) {
    EXPECT_THROW(StatisticsEventRegistry::Burn("FL", "NET", "SESS", "STAT"), StatisticsEventBurnedException);
    EXPECT_NE(ClientStatisticsEvent("NET", "SESS", "STAT").GetIndex(), 0u);
}

TEST_F(StatisticsEventsTest, ObjectsOfOneIdentifierShareItsNumberAndANewOneTakesTheNext) {
    const uint64_t next = Count();
    const ClientStatisticsEvent first("NET", "STRT", "STAT");
    const ClientStatisticsEvent second("NET", "STRT", "STAT");
    EXPECT_EQ(first.GetIndex(), second.GetIndex());
    EXPECT_EQ(first.GetIndex(), ClientStatisticsEvents::Get(ClientEvent::NET_STRT_STAT).GetIndex());
    EXPECT_EQ(ClientStatisticsEvent("NET", "BRAND", "NEW").GetIndex(), next);
    EXPECT_EQ(ClientStatisticsEvent("NET", "BRAND", "NEW").GetIndex(), next);
    EXPECT_EQ(ClientStatisticsEvent("NET", "BRAND", "NEWER").GetIndex(), next + 1);
}

// The order of the table is what gives each event its number, so the table is checked row by row.
TEST_F(StatisticsEventsTest, ThePredefinedTableInItsOrder) {
    const char* const identifiers[] = {
        "FL-CHAT-CPR-NM",    "FL-CHAT-CPR-NN",     "FL-CHAT-CPR-NCR2",     "FL-CHAT-CPR-LCR",
        "FL-CHAT-CPR-MUCR",  "FL-CHAT-CPR-NMR",    "FL-CB-NET-WHTTP",      "FL-CB-FL-MGMR",
        "FL-CB-STNG-STNG",   "FL-DT-FT-FILE",      "FL-D-SESS-GRBM",       "FL-D-COMP-SCRN",
        "FL-GUI-WGT-WBD",    "FL-GUI-GRA-STAT",    "FL-GUI-SOS-LIFE",      "FL-GUI-WGT-QTHC",
        "FL-GUI-UPD-QTHS",   "FL-GUI-MSGL-DLG",    "FL-GUI-LOGIN-CL",      "FL-GUI-WGT-LCHAT",
        "FL-GUI-MRC-ZOOM",   "FL-GUI-CFT-STAT",    "FL-GUI-RPR-ACT",       "FL-GUI-RSE-STAT",
        "FL-GUI-INT-LFTM",   "FL-GUI-REND-SCRN",   "FL-GUI-AUD-END",       "FL-GUI-AUD-DSDMO",
        "FL-GUI-AUD-REC",    "FL-GUI-WCC-STAT",    "FL-IOT-STRT-STAT",     "FL-IOT-MNG-STAT",
        "FL-APP-START-STAT", "FL-GUIB-ACC-CREATE", "FL-GUIB-ACC-LOGIN",    "FL-NET-SESS-STAT",
        "FL-NET-STRT-STAT",  "FL-NET-CRASH-DATA",  "FL-NET-BLKSCR-1",      "FL-NET-VER-CHNG",
        "FL-NET-QUAL-PING",  "FL-NET-WH-SEL",      "FL-NET-CONN-UDPHP2",   "FL-PL-SC-REQ",
        "FL-PL-NAV-STAT",    "FL-SH-LOGIN-SRV",    "FL-UIM-GATH-AMFB",     "FL-PLUM-NOT-SC",
        "FL-PI-IV-STAT",     "FL-PI-OV-STAT",      "FL-SIGHTRA-SESS-STAT", "FL-GUI-KOV-WIZ",
        "FL-GUI-KOV-WIZB",   "FL-PL-KOVM-INST",    "FL-PL-KOVA-INST",      "FL-PL-KOVB-INST",
        "FL-GUI-RMTAB-ACT",  "FL-GUI-KOB-DISP",    "FL-KOB-HTML-RESP",     "FL-KOB-LIST-LOAD",
    };
    ASSERT_EQ(std::size(identifiers), static_cast<std::size_t>(flclientstatistics::kClientEventCount));
    for (int row = 0; row < flclientstatistics::kClientEventCount; ++row) {
        const ClientStatisticsEvent& event = ClientStatisticsEvents::Get(static_cast<ClientEvent>(row));
        EXPECT_EQ(GetEventIdentifier(event), identifiers[row]) << "row " << row;
        EXPECT_EQ(event.GetIndex(), static_cast<uint64_t>(row) + 1) << identifiers[row];
    }
    EXPECT_EQ(Count(), 64u);
}

TEST_F(StatisticsEventsTest, TheResetRestoresTheStartUpNumbering) {
    ClientStatisticsEvent("NET", "EXTRA", "ONE");
    flhelper::StatisticsEventRegistry::ResetForTests();
    ClientStatisticsEvents::ResetForTests();
    EXPECT_EQ(Count(), 64u);
    EXPECT_EQ(ClientStatisticsEvent("CHAT", "CPR", "NM").GetIndex(), 1u);
    EXPECT_EQ(ClientStatisticsEvent("KOB", "LIST", "LOAD").GetIndex(), 60u);
    EXPECT_THROW(ClientStatisticsEvent("GUI", "AD", "ACT"), StatisticsEventBurnedException);
    EXPECT_EQ(ClientStatisticsEvent("NET", "EXTRA", "ONE").GetIndex(), 64u);
}

}  // namespace
