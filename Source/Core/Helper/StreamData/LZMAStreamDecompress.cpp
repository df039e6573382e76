#include "Core/Helper/StreamData/LZMAStreamDecompress.h"

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

LZMAStreamDecompress::LZMAStreamDecompress(std::uint64_t memoryLimit) {
    const lzma_ret result = lzma_stream_decoder(&m_stream, memoryLimit, LZMA_TELL_UNSUPPORTED_CHECK);
    if (result != LZMA_OK) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"LZMAStreamDecompress lzma_stream_decoder(): %1%") %
                                         static_cast<int>(result));
    }
}

}  // namespace flhelper
