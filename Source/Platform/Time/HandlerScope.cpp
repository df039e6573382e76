#include "Platform/Time/HandlerScope.h"

namespace flplatform {
namespace {

thread_local int t_depth = 0;

}  // namespace

HandlerScope::HandlerScope() noexcept { ++t_depth; }

HandlerScope::~HandlerScope() { --t_depth; }

int HandlerScope::Depth() noexcept { return t_depth; }

}  // namespace flplatform
