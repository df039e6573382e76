#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// The process-wide numbering of statistics event kinds. A kind is known by its key, the four codes joined
// by the byte 0x1F; a new key gets the count of keys known before it as its index, so the key of four empty
// codes, known from the start, holds 0 and the first registered kind 1. A kind can be burned: marked as no
// longer usable, after which making an event of it throws. The registry is created on first use and lives
// until the process ends; every operation may run on any thread.
class StatisticsEventRegistry {
public:
    // N, L, G and E joined by the byte 0x1F.
    static std::string MakeKey(const std::string& n, const std::string& l, const std::string& g,
                               const std::string& e);

    // The index of the key. A known key whose registered flag differs from `registered` throws
    // StatisticsEventBurnedException for the key: a burned kind cannot be registered, nor a registered one
    // burned. A new key is added with the flag.
    static uint64_t GetIndex(const std::string& key, bool registered);

    // Marks the kind as burned (GetIndex with registered = false); throws at once when it is registered.
    static void Burn(const std::string& n, const std::string& l, const std::string& g, const std::string& e);

    // The number of known keys, the key of four empty codes included.
    static uint64_t GetCount();

    // Tests only: back to the state after creation (only the key of four empty codes).
    static void ResetForTests();
};

}  // namespace flhelper
