#include "Core/Helper/Uuid/TrackingInfo.h"

#include "Core/Helper/Uuid/UuidUtils.h"

namespace flhelper {

void TrackingInfo::Init() {
    ownId = boost::uuids::uuid{};
    parentId.reset();
    rootId = boost::uuids::uuid{};
}

void TrackingInfo::ClearFlag() { parentId.reset(); }

void TrackingInfo::GenerateNew() {
    rootId = GenerateRandomUuidThreadLocal();
    ownId = GenerateRandomUuidThreadLocal();
}

bool TrackingInfo::IsSet() const { return !ownId.is_nil() || !rootId.is_nil(); }

}  // namespace flhelper
