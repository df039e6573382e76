#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The tags that travel with a statistics event: narrow key to narrow value.
using StatisticsTags = std::map<std::string, std::string>;

// One kind of statistics event, named by four short codes: product ("N"), library ("L"), group ("G") and
// event ("E"), with the kind's process-wide index from StatisticsEventRegistry. Copies copy codes and index.
class StatisticsEvent {
public:
    // The empty event: four empty codes, index 0.
    StatisticsEvent();
    // Stores the codes. When all four are non-empty the kind is registered and takes its index; otherwise
    // the index is 0 and the registry is not touched. Throws StatisticsEventBurnedException for a burned
    // kind.
    StatisticsEvent(const std::string& n, const std::string& l, const std::string& g, const std::string& e);
    virtual ~StatisticsEvent();

    StatisticsEvent(const StatisticsEvent&) = default;
    StatisticsEvent& operator=(const StatisticsEvent&) = default;

    // The event made from a list of exactly four strings (the element list of a command parameter: each a
    // u32 little-endian length and UTF-16LE text, read as N, L, G, E). Another count, malformed data or a
    // burned kind give the empty event.
    static StatisticsEvent FromByteArray(const flstd::ByteArrayWrapper& bytes);
    // The four codes in the form FromByteArray reads.
    flstd::ByteArrayWrapper ToByteArray() const;

    uint64_t GetIndex() const;
    // The codes under the keys "N", "L", "G" and "E".
    const StatisticsTags& GetTags() const;

private:
    StatisticsTags m_tags;
    uint64_t m_index = 0;
};

}  // namespace flhelper
