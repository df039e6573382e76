#include "Core/Helper/Random/RandomNumbers.h"

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "Core/Helper/Random/FLAutoSeededRandomPool.h"

namespace flhelper {
namespace {

// A thread's generator is reseeded after this many draws.
constexpr uint64_t kDrawsBeforeReseed = 1000000;

struct SecureState {
    std::unique_ptr<FLAutoSeededRandomPool> pool;
    uint64_t draws = 0;
};

struct FastState {
    std::unique_ptr<std::random_device> device;
    std::mt19937 twister;
    uint64_t draws = 0;
};

SecureState& ThreadSecureState() {
    thread_local SecureState state;
    if (!state.pool) state.pool = std::make_unique<FLAutoSeededRandomPool>(false, 32);
    return state;
}

void CheckRange(uint32_t min, uint32_t max, const char* function) {
    if (min > max) throw std::invalid_argument(std::string(function) + ": min is greater than max");
}

}  // namespace

uint32_t GetSecureRandomNumber(uint32_t min, uint32_t max) {
    CheckRange(min, max, "GetSecureRandomNumber");
    SecureState& state = ThreadSecureState();
    uint64_t draws = state.draws + 1;
    if (draws > kDrawsBeforeReseed) {
        // The count restarts only once the reseed succeeded, so a failed one is tried again on the next draw.
        state.pool->Reseed(false, 32);
        draws = 0;
    }
    state.draws = draws;
    return state.pool->GenerateWord32(min, max);
}

uint32_t GetRandomNumber(uint32_t min, uint32_t max) {
    if (min == max) return min;
    CheckRange(min, max, "GetRandomNumber");
    thread_local FastState state;
    if (!state.device) {
        state.device = std::make_unique<std::random_device>("/dev/urandom");
        state.twister.seed((*state.device)());
    }
    if (++state.draws > kDrawsBeforeReseed) {
        state.draws = 0;
        state.twister.seed((*state.device)());
    }
    return std::uniform_int_distribution<uint32_t>(min, max)(state.twister);
}

void SetSecureRandomDrawCountForTests(uint64_t count) { ThreadSecureState().draws = count; }

}  // namespace flhelper
