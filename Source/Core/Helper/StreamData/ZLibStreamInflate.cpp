#include "Core/Helper/StreamData/ZLibStreamInflate.h"

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

ZLibStreamInflate::ZLibStreamInflate() {
    const int result = inflateInit(&m_stream);
    if (result != Z_OK) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"ZLibStreamInflate inflateInit(): %1%") % result);
    }
}

ZLibStreamInflate::~ZLibStreamInflate() { inflateEnd(&m_stream); }

// Decoded bytes are always handed out as far as the output allows.
int ZLibStreamInflate::Code(bool /*flush*/) { return inflate(&m_stream, Z_SYNC_FLUSH); }

}  // namespace flhelper
