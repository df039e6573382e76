#include "Core/Helper/Random/OsRandomSource.h"

#include <cryptopp/osrng.h>

#include <mutex>

namespace flhelper {
namespace {

std::mutex g_sourceMutex;
OsRandomSource g_sourceForTests;

}  // namespace

void GenerateOsRandomBlock(bool blocking, uint8_t* output, size_t size) {
    OsRandomSource source;
    {
        std::lock_guard lock(g_sourceMutex);
        source = g_sourceForTests;
    }
    if (source) {
        source(blocking, output, size);
        return;
    }
    // Throws CryptoPP::OS_RNG_Err when the device cannot be opened or gives fewer bytes than asked.
    CryptoPP::OS_GenerateRandomBlock(blocking, output, size);
}

void SetOsRandomSourceForTests(OsRandomSource source) {
    std::lock_guard lock(g_sourceMutex);
    g_sourceForTests = std::move(source);
}

}  // namespace flhelper
