#pragma once

#include <cstdint>
#include <string>

namespace flshared {

// A byte count as text: "500 Bytes", "1.46 kB", "4.76 MB", ..., with the units "Bytes", "kB", "MB", "GB",
// "TB" (levels 1 to 5; values of 1024 TB and more stay in TB).
// - A base of 0 gives "".
// - With minimumLevel at most 1 and value below base: the value in whole bytes.
// - Otherwise the value is divided by base until the unit level is at least minimumLevel and the quotient
//   is below base (or the level is TB); the number gets two decimals (one with oneDecimal), cut, not
//   rounded.
// - With maxSignificantDigits other than the largest int, every digit after that many significant digits
//   (counted from the first digit that is not 0) becomes 0: 123.45 with 3 is 123.00.
// Every value is printed whole, also above 32 bits.
std::wstring FormatByteSize(uint64_t value, int minimumLevel, int maxSignificantDigits, uint64_t base,
                            bool oneDecimal);

}  // namespace flshared
