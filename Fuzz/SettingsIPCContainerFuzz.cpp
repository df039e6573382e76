// Settings containers received from another process: whatever is accepted writes back to a wire form that
// reads again and writes the same bytes (unknown parameters are ignored on reading, so the first form may
// differ from the input). Bytes are compared, not containers: a double may be NaN, which equals nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<flhelper::SettingsIPCContainer> container =
        flhelper::SettingsIPCContainer::Deserialize(data, size);
    if (!container) return 0;
    const flstd::ByteArrayWrapper written = container->Serialize();
    const auto again = flhelper::SettingsIPCContainer::Deserialize(written);
    FL_FUZZ_CHECK(again.has_value());
    const flstd::ByteArrayWrapper rewritten = again->Serialize();
    FL_FUZZ_CHECK(rewritten.GetLength() == written.GetLength());
    FL_FUZZ_CHECK(
        written.GetLength() == 0 ||
        std::equal(written.GetData(), written.GetData() + written.GetLength(), rewritten.GetData()));
    return 0;
}
