// The text of the updater's state file ("<ID>:<revision>:<0|1>" lines): any bytes read as records and
// skipped lines; the records write back to a canonical text that reads as the same state with nothing
// skipped, and merging a state into itself changes nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationState.h"
#include "FuzzInput.h"

using flcustomizable::CustomConfigurationState;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const std::string text = input.TakeRestAsString();
    size_t skipped = 0;
    const CustomConfigurationState state = CustomConfigurationState::Parse(text, &skipped);
    const std::string written = state.Format();
    // Each line written stands for a line read at least as long (the last one may gain its line break).
    FL_FUZZ_CHECK(written.size() <= text.size() + 1);
    size_t skippedAgain = 99;
    FL_FUZZ_CHECK(CustomConfigurationState::Parse(written, &skippedAgain) == state);
    FL_FUZZ_CHECK(skippedAgain == 0);
    for (const auto& [id, entry] : state.Entries()) {
        FL_FUZZ_CHECK(flcustomizable::IsValidCustomConfigurationId(id));
        FL_FUZZ_CHECK(entry.floor || entry.revoked);
    }
    CustomConfigurationState merged = state;
    merged.Merge(state);
    FL_FUZZ_CHECK(merged == state);
    return 0;
}
