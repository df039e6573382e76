#pragma once

#include <optional>
#include <string>

namespace flplatform {

// The machine's model name as its firmware reports it ("ThinkPad X1 Carbon Gen 9").
class HardwareModel {
public:
    // The product name of the machine's DMI data with white space trimmed at both ends; nothing when it
    // cannot be read or is empty.
    static std::optional<std::string> Model();

    // Tests only: reads this file instead of the DMI product name; an empty path restores it.
    static void SetSourceFileForTests(const std::string& path);
};

}  // namespace flplatform
