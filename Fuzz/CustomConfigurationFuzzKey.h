#pragma once

// The signing key of the custom-configuration fuzz targets and their seeds: a 2048-bit RSA pair made from a
// fixed seed, so the target and the seed writer make the same key and a signed seed verifies in the
// target. Made once per process (making it takes a moment). Never for anything but fuzzing.

#include <memory>

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "DeterministicRandom.h"

namespace flfuzz {

inline std::shared_ptr<flencrypt::CryptoKeyRSA> CustomConfigurationFuzzKey() {
    static const std::shared_ptr<flencrypt::CryptoKeyRSA> key = [] {
        const DeterministicRandom random(0xC0FF16);
        return std::make_shared<flencrypt::CryptoKeyRSA>(false, random, 2048);
    }();
    return key;
}

// What the targets take as now: 2026-01-01 00:00:00 UTC, in seconds since 1970.
constexpr int64_t kCustomConfigurationFuzzNow = 1767225600;

}  // namespace flfuzz
