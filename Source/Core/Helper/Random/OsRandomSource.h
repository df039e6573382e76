#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace flhelper {

// The operating system's random generator, from which every seeded generator of the process takes its seed.
// It fills the whole buffer or throws; `blocking` asks for the generator that waits until the system has
// gathered enough entropy.
void GenerateOsRandomBlock(bool blocking, uint8_t* output, size_t size);

// The function GenerateOsRandomBlock calls: same contract.
using OsRandomSource = std::function<void(bool blocking, uint8_t* output, size_t size)>;

// Tests only: GenerateOsRandomBlock calls `source` instead of the system (e.g. one that fails or counts its
// calls); an empty function restores the system's generator.
void SetOsRandomSourceForTests(OsRandomSource source);

}  // namespace flhelper
