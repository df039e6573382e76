#pragma once

#include <boost/system/error_code.hpp>
#include <cstdint>
#include <functional>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/RouterCommand/AckResult.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flrcmd {

// Turns the raw acknowledgement of a router command into what the sender's callback expects: an "RCommand"
// error code and the answer as a command. The router-command layer keeps one per command it sent and calls
// it with the receiver's result, the receiver's id and the answer bytes.
class AckWrapper {
public:
    using Callback =
        std::function<void(const boost::system::error_code& error, const flhelper::BCommand& answer)>;

    explicit AckWrapper(Callback callback);

    // Nothing when the callback is empty. Otherwise the callback gets the result's error code and, for a
    // success with answer bytes, the command parsed from them; an answer that does not parse is logged at
    // Warning ("flrcmd::AckWrapper(): deserialize of data failed from <sender id>") and passed on as an
    // empty command.
    void operator()(AckResult result, uint32_t senderId, const flstd::ByteArrayWrapper& answer) const;

private:
    Callback m_callback;
};

}  // namespace flrcmd
