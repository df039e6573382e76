#pragma once

#include <memory>

#include "Core/Http/Trace/ITraceSink.h"

namespace fltracing {

// The consumer held by `holder` when there is one and it reports itself enabled; otherwise an empty pointer.
// Writers ask this before handing their collected records over.
std::shared_ptr<ITraceSink> GetEnabledTraceSink(const std::shared_ptr<ITraceSink>& holder);

}  // namespace fltracing
