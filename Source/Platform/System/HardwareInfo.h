#pragma once

#include <optional>

namespace flplatform {

// Facts about the machine's hardware that the core sizes itself by.
class HardwareInfo {
public:
    // The number of processors (hardware threads) the system reports; 0 when it cannot tell.
    static unsigned NumberOfProcessors();

    // Tests only: NumberOfProcessors answers `count` instead of asking the system; an empty value asks the
    // system again.
    static void SetNumberOfProcessorsForTests(std::optional<unsigned> count);
};

}  // namespace flplatform
