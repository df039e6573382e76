#include "Core/Helper/CommandHeader/TrackingHeader.h"

#include <boost/format.hpp>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Uuid/UuidUtils.h"

namespace flhelper {

flstd::ByteArrayWrapper CreateTrackingHeader(const TrackingInfo& tracking) {
    BCommand header(TrackingHeaderCommandType, TrackingHeaderCommandClass);
    if (tracking.IsSet()) {
        header.AddParamUuid(TrackingHeaderParamOwnId, tracking.ownId);
        if (tracking.parentId) header.AddParamUuid(TrackingHeaderParamParentId, *tracking.parentId);
        header.AddParamUuid(TrackingHeaderParamRootId, tracking.rootId);
    }
    return header.Serialize();
}

void AddBCommandHeaderWithNewTracking(BCommand& command, const TrackingInfo& tracking) {
    if (command.HasParam(BCommand::ParamTrackingHeader)) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(
                          L"BCommand::AddBCommandHeaderWithNewTracking(): Command already has header [%1%]") %
                          command.ToString());
        return;
    }
    if (!tracking.IsSet()) return;

    TrackingInfo next;
    next.rootId = tracking.rootId;
    if (!tracking.ownId.is_nil()) {
        next.parentId = tracking.ownId;
    } else {
        next.parentId = tracking.parentId;
    }
    next.ownId = GenerateRandomUuidThreadLocal();
    command.AddParamByteArray(BCommand::ParamTrackingHeader, CreateTrackingHeader(next));
}

}  // namespace flhelper
