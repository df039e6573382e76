#include "Core/Helper/RouterCommand/AckWrapper.h"

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Core/Helper/Std/CException.h"

namespace flrcmd {

AckWrapper::AckWrapper(Callback callback) : m_callback(std::move(callback)) {}

void AckWrapper::operator()(AckResult result, uint32_t senderId,
                            const flstd::ByteArrayWrapper& answer) const {
    if (!m_callback) return;

    const boost::system::error_code error = RCommandResultToErrorCode(result);
    flhelper::BCommand answerCommand;
    if (!error && answer.GetLength() != 0) {
        try {
            answerCommand.DeserializeByteArray(answer);
        } catch (const flstd::CException&) {
            FL_LOG_FORMAT(
                LogLevelWarning,
                boost::wformat(L"flrcmd::AckWrapper(): deserialize of data failed from %1%") % senderId);
            // A failed parse may have left some parameters behind; the sender gets no partial answer.
            answerCommand = flhelper::BCommand();
        }
    }
    m_callback(error, answerCommand);
}

}  // namespace flrcmd
