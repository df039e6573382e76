#include "Core/Settings/MID/MIDSystemInformationOSX.h"

#include <optional>

#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/PlatformSerialNumber.h"

namespace flmid {

MIDSystemInformationOSX::~MIDSystemInformationOSX() = default;

std::wstring MIDSystemInformationOSX::GetSerialNumber() const {
    const std::optional<std::string> serial = flplatform::PlatformSerialNumber::Read();
    if (!serial || serial->empty()) return MissingSerialNumber;
    const std::wstring text = flstd::Utf8ToWideChecked(*serial, false);
    return text.empty() ? std::wstring(MissingSerialNumber) : text;
}

}  // namespace flmid
