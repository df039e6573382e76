#include "Core/Http/Trace/GetEnabledTraceSink.h"

namespace fltracing {

std::shared_ptr<ITraceSink> GetEnabledTraceSink(const std::shared_ptr<ITraceSink>& holder) {
    if (holder && holder->IsEnabled()) return holder;
    return {};
}

}  // namespace fltracing
