#include "Support/CoreRuntime.h"

#include <optional>

#include "Platform/MainQueue/MainLoop.h"
#include "Platform/System/Paths.h"

namespace fltest {

void CoreRuntime::SetUp() {
    const std::string home = m_home.Path();
    flplatform::Paths::SetHomeLookupForTests([home](uid_t) { return std::optional<std::string>(home); });
    flplatform::MainLoop::Main().ResetForTests();
}

void CoreRuntime::TearDown() {
    flplatform::MainLoop::Main().ResetForTests();
    flplatform::Paths::SetHomeLookupForTests({});
}

}  // namespace fltest
