#include "Core/Helper/Statistics/StatisticsEvent.h"

#include <vector>

#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Statistics/StatisticsEventBurnedException.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace {

const char* const kCodeKeys[] = {"N", "L", "G", "E"};

}  // namespace

StatisticsEvent::StatisticsEvent() : StatisticsEvent({}, {}, {}, {}) {}

StatisticsEvent::StatisticsEvent(const std::string& n, const std::string& l, const std::string& g,
                                 const std::string& e)
    : m_tags{{"N", n}, {"L", l}, {"G", g}, {"E", e}} {
    if (!n.empty() && !l.empty() && !g.empty() && !e.empty()) {
        m_index = StatisticsEventRegistry::GetIndex(StatisticsEventRegistry::MakeKey(n, l, g, e), true);
    }
}

StatisticsEvent::~StatisticsEvent() = default;

StatisticsEvent StatisticsEvent::FromByteArray(const flstd::ByteArrayWrapper& bytes) {
    std::vector<std::string> codes;
    try {
        codes = ByteArrayHelper::ByteArrayTupleToVector<std::string>(bytes, [](const flstd::ByteArrayWrapper&
                                                                                   item) {
                    return flstd::WideToUtf8(DeserializeUtf16ToWide(item));
                }).first;
    } catch (const flstd::CException&) {
        return StatisticsEvent();
    }
    if (codes.size() != 4) return StatisticsEvent();
    try {
        return StatisticsEvent(codes[0], codes[1], codes[2], codes[3]);
    } catch (const StatisticsEventBurnedException&) {
        return StatisticsEvent();
    }
}

flstd::ByteArrayWrapper StatisticsEvent::ToByteArray() const {
    std::vector<flstd::ByteArrayWrapper> elements;
    for (const char* key : kCodeKeys) {
        elements.push_back(SerializeWideStringUtf16(flstd::Utf8ToWide(m_tags.at(key)), false));
    }
    return ByteArrayHelper::VectorToByteArray(elements);
}

uint64_t StatisticsEvent::GetIndex() const { return m_index; }

const StatisticsTags& StatisticsEvent::GetTags() const { return m_tags; }

}  // namespace flhelper
