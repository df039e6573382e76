#pragma once

#include <string>

namespace flmid {

// The machine's serial number as the identifiers use it.
class MIDSystemInformationOSX {
public:
    // The text the serial stands for when the machine reports none.
    static constexpr wchar_t MissingSerialNumber[] = L"12345678";

    virtual ~MIDSystemInformationOSX();

    // The firmware's serial number; MissingSerialNumber when it is missing, empty or not valid text.
    virtual std::wstring GetSerialNumber() const;
};

}  // namespace flmid
