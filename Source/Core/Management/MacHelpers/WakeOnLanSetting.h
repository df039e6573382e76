#pragma once

#include <string>

namespace flmachelpers {

// The wake-on-LAN power setting ("womp") of the machine.
class WakeOnLanSetting {
public:
    // Reads the setting from the power settings listing of the system; false, with the error line
    // "EnableWakeOnLanSetting() <output>, <status>", when the listing cannot be had.
    static bool ReadWakeOnLanPowerSetting();

    // The answer for a listing and its exit status: a non-zero status logs the error line and answers
    // false; otherwise true when the first line "<blanks>womp<blanks><digit>" holds the digit 1. No I/O
    // besides the log.
    static bool Evaluate(const std::string& output, int status);
};

}  // namespace flmachelpers
