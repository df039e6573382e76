#pragma once

#include <optional>
#include <string>

namespace flplatform {

// The machine's hardware serial number as the firmware reports it. Only the firmware's serial is used: the
// operating system's machine id is a secret of the machine and never stands in for it.
class PlatformSerialNumber {
public:
    // The serial number (UTF-8, blanks and line breaks at both ends removed); none when the firmware reports
    // none or it cannot be read (the firmware's file is readable by the super-user only). An empty text is
    // returned as it is: deciding what an empty serial means is the caller's business.
    static std::optional<std::string> Read();

    // Tests only: reads the serial from this file instead of the firmware's; an empty path restores it.
    static void SetSourceFileForTests(const std::string& path);
};

}  // namespace flplatform
