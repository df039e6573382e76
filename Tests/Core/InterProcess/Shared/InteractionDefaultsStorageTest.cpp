#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Core/InterProcess/Shared/InteractionDefaultsStorage.h"

namespace {

using flshared::InteractionDefaultsStorage;
using Written = std::vector<std::pair<std::wstring, flsettings::SettingValue>>;

InteractionDefaultsStorage::Writer RecordInto(Written& written) {
    return [&written](const std::wstring& key, const flsettings::SettingValue& value) {
        written.emplace_back(key, value);
    };
}

Written Expected(const std::vector<int32_t>& values) {
    const std::vector<std::wstring> keys = {
        L"InteractionDefaults\\Meeting_ID_Custom_ChatAccess",
        L"InteractionDefaults\\Meeting_ID_Custom_VideoAccess",
        L"InteractionDefaults\\Meeting_ID_Custom_AudioAccess",
        L"InteractionDefaults\\Meeting_ID_Custom_WhiteboardAccess",
        L"InteractionDefaults\\Meeting_ID_Custom_MarkerAccess",
        L"InteractionDefaults\\Meeting_ID_Custom_SeeAllParticipantsAccess",
        L"InteractionDefaults\\Meeting_ID_Custom_ShareFilesAccess",
    };
    Written result;
    for (size_t i = 0; i < keys.size(); ++i)
        result.emplace_back(keys[i], flsettings::SettingValue(values[i]));
    return result;
}

TEST(InteractionDefaultsStorageTest, WriteTypeWritesTheTypeOnce) {
    Written written;
    InteractionDefaultsStorage(2).WriteType(RecordInto(written));
    EXPECT_EQ(written, (Written{{L"InteractionDefaults\\Meeting_ID_InteractionDefaultsType",
                                 flsettings::SettingValue(int32_t{2})}}));
}

// Marker is written before see-all although the defaults hold them the other way round; only custom
// defaults (type 2) take the setters' values.
TEST(InteractionDefaultsStorageTest, WriteCustomValuesWritesSevenIntegersInKeyOrder) {
    struct Case {
        int32_t type;
        std::vector<int32_t> expected;
    };
    for (const Case& c : {Case{2, {1, 1, 1, 1, 5, 6, 1}}, Case{1, {1, 1, 1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.type);
        InteractionDefaultsStorage defaults(c.type);
        defaults.SetMarkerAccess(5);
        defaults.SetSeeAllParticipantsAccess(6);
        Written written;
        defaults.WriteCustomValues(RecordInto(written));
        EXPECT_EQ(written, Expected(c.expected));
        for (const auto& [key, value] : written) {
            EXPECT_EQ(value.index(), flsettings::SettingValue::IndexInt32);
        }
    }
}

}  // namespace
