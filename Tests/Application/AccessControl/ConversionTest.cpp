#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Application/AccessControl/AccessControlWrapper.h"
#include "Application/AccessControl/FLConferenceCallUtils.h"
#include "Application/AccessControl/MeetingAccessControlWrapper.h"

namespace {

using flapplication::AccessControlWrapper;
using flapplication::FLConferenceCallUtils;
using flapplication::MeetingAccessControlWrapper;

struct Conversion {
    std::string name;
    std::function<int64_t(int64_t)> convert;
    // argument, result
    std::vector<std::pair<int64_t, int64_t>> cases;
};

TEST(AccessControlConversionTest, EveryTableKeepsItsMappingAndFallback) {
    const std::vector<Conversion> conversions = {
        {"access core to view",
         [](int64_t v) {
             return AccessControlWrapper::convertToFLAccessControlAccess(static_cast<int32_t>(v));
         },
         {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 1}, {-1, 1}}},
        {"access view to core",
         [](int64_t v) { return AccessControlWrapper::convertFromFLAccessControlAccess(v); },
         {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {5, 1}, {-1, 1}}},
        {"kind core to view",
         [](int64_t v) {
             return AccessControlWrapper::convertToFLAccessControlKind(static_cast<int32_t>(v));
         },
         {{0, 0}, {1, 1}, {5, 1}, {-1, 1}}},
        {"kind view to core",
         [](int64_t v) { return AccessControlWrapper::convertFromFLAccessControlKind(v); },
         {{0, 0}, {1, 1}, {5, 1}, {2, 1}}},
        {"type core to view",
         [](int64_t v) {
             return AccessControlWrapper::convertToFLAccessControlPredefinedType(static_cast<uint32_t>(v));
         },
         {{0, 0}, {3, 3}, {10, 10}, {11, 9}, {12, 1}, {0xFFFFFFFF, 1}}},
        {"type view to core",
         [](int64_t v) { return AccessControlWrapper::convertFromFLAccessControlPredefinedType(v); },
         {{0, 0}, {3, 3}, {10, 10}, {11, 1}, {12, 1}, {-1, 1}}},
        {"meeting access core to view",
         [](int64_t v) {
             return MeetingAccessControlWrapper::convertToFLMeetingAccessControlAccess(
                 static_cast<uint8_t>(v));
         },
         {{0, 0}, {1, 1}, {4, 1}, {255, 1}}},
        {"meeting access view to core",
         [](int64_t v) { return MeetingAccessControlWrapper::convertFromFLMeetingAccessControlAccess(v); },
         {{0, 0}, {1, 1}, {4, 1}, {-1, 1}}},
        {"meeting right position core to view",
         [](int64_t v) {
             return MeetingAccessControlWrapper::convertToFLMeetingAccessControlType(static_cast<int32_t>(v));
         },
         {{0, 0}, {6, 6}, {7, 7}, {8, 7}, {-1, 7}}},
        {"meeting right position view to core",
         [](int64_t v) { return MeetingAccessControlWrapper::convertFromFLMeetingAccessControlType(v); },
         {{0, 0}, {6, 6}, {7, 7}, {9, 7}, {-1, 7}}},
        {"meeting type core to view",
         [](int64_t v) {
             return MeetingAccessControlWrapper::convertToFLMeetingAccessControlPredefinedType(
                 static_cast<int32_t>(v));
         },
         {{0, 0}, {1, 1}, {3, 3}, {7, 2}, {-1, 2}}},
        {"meeting type view to core",
         [](int64_t v) {
             return MeetingAccessControlWrapper::convertFromFLMeetingAccessControlPredefinedType(v);
         },
         {{0, 0}, {2, 2}, {3, 3}, {7, 2}, {-1, 2}}},
        {"conference mode from view",
         [](int64_t v) {
             return FLConferenceCallUtils::conferenceModeFromViewType(static_cast<uint64_t>(v));
         },
         {{0, 0}, {1, 1}, {2, 2}, {3, 0}}},
        {"phone conference mode from view",
         [](int64_t v) {
             return FLConferenceCallUtils::phoneConferenceModeFromViewType(static_cast<uint64_t>(v));
         },
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}}},
        {"conference mode to view",
         [](int64_t v) {
             return static_cast<int64_t>(
                 FLConferenceCallUtils::conferenceModeToViewType(static_cast<int32_t>(v)));
         },
         {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}},
        // Asymmetric on purpose: mode 3 comes from the view but shows as 0.
        {"phone conference mode to view",
         [](int64_t v) {
             return static_cast<int64_t>(
                 FLConferenceCallUtils::phoneConferenceModeToViewType(static_cast<int32_t>(v)));
         },
         {{1, 1}, {2, 2}, {3, 0}, {-1, 0}}},
        {"extended conference mode to view",
         [](int64_t v) {
             return static_cast<int64_t>(
                 FLConferenceCallUtils::conferenceExtendedModeToViewType(static_cast<int32_t>(v)));
         },
         {{0, 0}, {1, 1}, {4, 4}, {5, 0}, {-1, 0}}},
    };
    for (const Conversion& conversion : conversions) {
        for (const auto& [argument, result] : conversion.cases)
            EXPECT_EQ(conversion.convert(argument), result) << conversion.name << " of " << argument;
    }
}

}  // namespace
