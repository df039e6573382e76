#include "Application/Desktop/LaunchTimestamp.h"

namespace flapplication {

std::atomic<std::uint64_t> LaunchTimestamp{0};

}  // namespace flapplication
