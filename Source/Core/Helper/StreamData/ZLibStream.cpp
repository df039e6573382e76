#include "Core/Helper/StreamData/ZLibStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

ZLibStream::ZLibStream() {
    std::memset(&m_stream, 0, sizeof(m_stream));
    m_stream.zalloc = Z_NULL;
    m_stream.zfree = Z_NULL;
    m_stream.opaque = Z_NULL;
}

void ZLibStream::SetInput(const std::uint8_t* input) { m_stream.next_in = const_cast<Bytef*>(input); }

const std::uint8_t* ZLibStream::GetInput() const { return m_stream.next_in; }

void ZLibStream::SetOutput(std::uint8_t* output) { m_stream.next_out = output; }

std::uint8_t* ZLibStream::GetOutput() const { return m_stream.next_out; }

bool ZLibStream::Process(bool flush) {
    constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max();
    int result = Z_OK;
    // zlib takes at most 4 GiB per call; larger windows take several calls, stopping as soon as a call
    // leaves input or output behind.
    for (;;) {
        const uInt inPiece = static_cast<uInt>(std::min(m_inputAvailable, kMaxPiece));
        const uInt outPiece = static_cast<uInt>(std::min(m_outputAvailable, kMaxPiece));
        m_stream.avail_in = inPiece;
        m_stream.avail_out = outPiece;
        result = Code(flush);
        m_inputAvailable -= inPiece - m_stream.avail_in;
        m_outputAvailable -= outPiece - m_stream.avail_out;
        const bool moreInput = m_stream.avail_in == 0 && m_inputAvailable > 0;
        const bool moreOutput = m_stream.avail_out == 0 && m_outputAvailable > 0;
        if (result != Z_OK || !(moreInput || moreOutput)) break;
    }
    m_stream.avail_in = 0;
    m_stream.avail_out = 0;
    m_lastErrorFatal = false;
    switch (result) {
        case Z_OK:
            return true;
        case Z_STREAM_ERROR:
            FL_LOG(LogLevelError, L"ZLib: inflate/deflate - m_Stream state inconsistent");
            break;
        case Z_MEM_ERROR:
            FL_LOG(LogLevelError, L"ZLib: inflate/deflate - not enough memory");
            break;
        case Z_BUF_ERROR:
            FL_LOG(LogLevelVerbose, L"ZLib: inflate/deflate - no progress possible (not fatal)");
            return false;
        default:
            FL_LOG_FORMAT(LogLevelError, boost::wformat(L"ZLib: inflate/deflate result: %1%") % result);
            break;
    }
    m_lastErrorFatal = true;
    return false;
}

}  // namespace flhelper
