#include "Core/Helper/StreamData/LZMAStream.h"

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

LZMAStream::LZMAStream() = default;

LZMAStream::~LZMAStream() { lzma_end(&m_stream); }

bool LZMAStream::Process(bool flush) {
    const lzma_ret result = lzma_code(&m_stream, Action(flush));
    if (result == LZMA_OK || result == LZMA_STREAM_END) {
        m_lastErrorFatal = false;
        return true;
    }
    FL_LOG_FORMAT(LogLevelError, boost::wformat(ErrorFormat()) % static_cast<int>(result));
    // LZMA_BUF_ERROR only says that two calls in a row made no progress.
    m_lastErrorFatal = result != LZMA_BUF_ERROR;
    return false;
}

}  // namespace flhelper
