#pragma once

// The stored-data key material the protected-text target and its seeds use (test values, never installed).

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"

namespace flfuzz {

inline void InstallProtectedTextKeyMaterial() {
    flencrypt::KeyMaterial::SetEntriesForTests({{"LegacyStoredData.Key", "000102030405060708090a0b0c0d0e0f"},
                                                {"LegacyStoredData.KeySuffix", "101112131415161718191a1b"},
                                                {"LegacyStoredData.IV", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"}});
}

}  // namespace flfuzz
