#include "Core/Helper/StreamData/ZLibStreamDeflate.h"

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

ZLibStreamDeflate::ZLibStreamDeflate(int level, int strategy) {
    const int result = deflateInit2(&m_stream, level, Z_DEFLATED, 15, 8, strategy);
    if (result != Z_OK) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"ZLibStreamDeflate deflateInit(): %1%") % result);
    }
}

ZLibStreamDeflate::~ZLibStreamDeflate() { deflateEnd(&m_stream); }

int ZLibStreamDeflate::Code(bool flush) { return deflate(&m_stream, flush ? Z_SYNC_FLUSH : Z_NO_FLUSH); }

}  // namespace flhelper
