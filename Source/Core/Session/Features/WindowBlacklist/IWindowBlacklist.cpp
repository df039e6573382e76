#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"

namespace flwindowblacklist {

IWindowBlacklist::~IWindowBlacklist() = default;

}  // namespace flwindowblacklist
