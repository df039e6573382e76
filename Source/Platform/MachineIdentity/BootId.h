#pragma once

#include <optional>
#include <string>

namespace flplatform {

// The id the kernel draws afresh at every boot. It identifies one boot of one machine, so it is only ever
// handed on in hashed form.
class BootId {
public:
    // The id text (blanks and line breaks at both ends removed); none when it cannot be read or is empty.
    static std::optional<std::string> Read();

    // Tests only: reads the id from this file instead of the kernel's; an empty path restores it.
    static void SetSourceFileForTests(const std::string& path);
};

}  // namespace flplatform
