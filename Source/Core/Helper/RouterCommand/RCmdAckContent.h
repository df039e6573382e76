#pragma once

#include "Core/Helper/RouterCommand/AckResult.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// What the receiver of a router command reports back to its sender: the result and optional answer bytes
// (usually a serialised command). A new content says "not handled" and carries no answer.
struct RCmdAckContent {
    flrcmd::AckResult Result = flrcmd::AckResult::NotHandled;
    flstd::ByteArrayWrapper AnswerData;
};

}  // namespace flhelper
