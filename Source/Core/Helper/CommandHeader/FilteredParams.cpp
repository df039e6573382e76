#include "Core/Helper/CommandHeader/FilteredParams.h"

namespace flhelper {

BCommand CreateFromFilteredParams(const BCommand& base, const BCommand& source,
                                  const std::set<uint8_t>& ids) {
    BCommand result(base);
    for (uint8_t id : source.GetParamIds()) {
        if (ids.contains(id)) result.AddParamByteArray(id, source.GetParam(id));
    }
    return result;
}

}  // namespace flhelper
