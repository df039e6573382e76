#pragma once

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Uuid/TrackingInfo.h"

// The tracking header (parameter 238) follows a request through the system: the wire form of an inner
// command of type 8 and class 16 with parameter 1 = the own tracking id, 2 = the parent id (only when there
// is one) and 3 = the root id, 16 bytes each.
namespace flhelper {

inline constexpr uint8_t TrackingHeaderCommandType = 8;
inline constexpr uint8_t TrackingHeaderCommandClass = 16;
inline constexpr uint8_t TrackingHeaderParamOwnId = 1;
inline constexpr uint8_t TrackingHeaderParamParentId = 2;
inline constexpr uint8_t TrackingHeaderParamRootId = 3;

// The header's wire form. The ids of an invalid tracking info (own and root id nil) are not written: the
// inner command then has only its class.
flstd::ByteArrayWrapper CreateTrackingHeader(const TrackingInfo& tracking);

// Adds a tracking header for a new step of the given chain as parameter 238: the root id is kept, the parent
// is the given own id (or, when that is nil, the given parent) and the own id is a new random UUID. A
// command that already has parameter 238 keeps it, and the attempt is logged at level 300; an invalid
// tracking info adds nothing.
void AddBCommandHeaderWithNewTracking(BCommand& command, const TrackingInfo& tracking);

}  // namespace flhelper
