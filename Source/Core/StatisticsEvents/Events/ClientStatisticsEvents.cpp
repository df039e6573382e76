#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"

#include <array>
#include <vector>

#include "Core/Helper/Statistics/StatisticsEventRegistry.h"

namespace flclientstatistics {
namespace {

struct Codes {
    const char* library;
    const char* group;
    const char* event;
};

// In the order of ClientEvent.
constexpr std::array<Codes, kClientEventCount> kEvents = {{
    {"CHAT", "CPR", "NM"},    {"CHAT", "CPR", "NN"},     {"CHAT", "CPR", "NCR2"},     {"CHAT", "CPR", "LCR"},
    {"CHAT", "CPR", "MUCR"},  {"CHAT", "CPR", "NMR"},    {"CB", "NET", "WHTTP"},      {"CB", "FL", "MGMR"},
    {"CB", "STNG", "STNG"},   {"DT", "FT", "FILE"},      {"D", "SESS", "GRBM"},       {"D", "COMP", "SCRN"},
    {"GUI", "WGT", "WBD"},    {"GUI", "GRA", "STAT"},    {"GUI", "SOS", "LIFE"},      {"GUI", "WGT", "QTHC"},
    {"GUI", "UPD", "QTHS"},   {"GUI", "MSGL", "DLG"},    {"GUI", "LOGIN", "CL"},      {"GUI", "WGT", "LCHAT"},
    {"GUI", "MRC", "ZOOM"},   {"GUI", "CFT", "STAT"},    {"GUI", "RPR", "ACT"},       {"GUI", "RSE", "STAT"},
    {"GUI", "INT", "LFTM"},   {"GUI", "REND", "SCRN"},   {"GUI", "AUD", "END"},       {"GUI", "AUD", "DSDMO"},
    {"GUI", "AUD", "REC"},    {"GUI", "WCC", "STAT"},    {"IOT", "STRT", "STAT"},     {"IOT", "MNG", "STAT"},
    {"APP", "START", "STAT"}, {"GUIB", "ACC", "CREATE"}, {"GUIB", "ACC", "LOGIN"},    {"NET", "SESS", "STAT"},
    {"NET", "STRT", "STAT"},  {"NET", "CRASH", "DATA"},  {"NET", "BLKSCR", "1"},      {"NET", "VER", "CHNG"},
    {"NET", "QUAL", "PING"},  {"NET", "WH", "SEL"},      {"NET", "CONN", "UDPHP2"},   {"PL", "SC", "REQ"},
    {"PL", "NAV", "STAT"},    {"SH", "LOGIN", "SRV"},    {"UIM", "GATH", "AMFB"},     {"PLUM", "NOT", "SC"},
    {"PI", "IV", "STAT"},     {"PI", "OV", "STAT"},      {"SIGHTRA", "SESS", "STAT"}, {"GUI", "KOV", "WIZ"},
    {"GUI", "KOV", "WIZB"},   {"PL", "KOVM", "INST"},    {"PL", "KOVA", "INST"},      {"PL", "KOVB", "INST"},
    {"GUI", "RMTAB", "ACT"},  {"GUI", "KOB", "DISP"},    {"KOB", "HTML", "RESP"},     {"KOB", "LIST", "LOAD"},
}};

// Identifiers that are no longer used; no event can be made for them.
constexpr std::array<Codes, 3> kBurned = {{
    {"CHAT", "CPR", "NCR"},
    {"CHAT", "CPR", "GCR"},
    {"GUI", "AD", "ACT"},
}};

void BurnRetiredIdentifiers() {
    for (const Codes& codes : kBurned) {
        flhelper::StatisticsEventRegistry::Burn(ClientStatisticsEvent::kProduct, codes.library, codes.group,
                                                codes.event);
    }
}

std::vector<ClientStatisticsEvent>* MakeTable() {
    auto* events = new std::vector<ClientStatisticsEvent>();
    events->reserve(kEvents.size());
    for (const Codes& codes : kEvents) events->emplace_back(codes.library, codes.group, codes.event);
    BurnRetiredIdentifiers();
    return events;
}

// Made once, on the first use or by the initialiser below, whichever comes first; never destroyed, since
// components may still send while the process ends.
const std::vector<ClientStatisticsEvent>& Table() {
    static const std::vector<ClientStatisticsEvent>* const events = MakeTable();
    return *events;
}

const bool kTableMadeAtStart = (Table(), true);

}  // namespace

const ClientStatisticsEvent& ClientStatisticsEvents::Get(ClientEvent event) {
    return Table().at(static_cast<std::size_t>(event));
}

void ClientStatisticsEvents::ResetForTests() {
    const std::vector<ClientStatisticsEvent>& events = Table();
    flhelper::StatisticsEventRegistry::ResetForTests();
    for (const ClientStatisticsEvent& event : events) {
        const flhelper::StatisticsTags& tags = event.GetTags();
        flhelper::StatisticsEventRegistry::GetIndex(
            flhelper::StatisticsEventRegistry::MakeKey(tags.at("N"), tags.at("L"), tags.at("G"),
                                                       tags.at("E")),
            true);
    }
    BurnRetiredIdentifiers();
}

}  // namespace flclientstatistics

// Named on the link line of every user of the library (see its CMakeLists.txt), so that the linker keeps
// this file, and with it the table's initialiser, even when no code names an event.
extern "C" {
extern const bool fl_client_statistics_events_anchor;
const bool fl_client_statistics_events_anchor = flclientstatistics::kTableMadeAtStart;
}
