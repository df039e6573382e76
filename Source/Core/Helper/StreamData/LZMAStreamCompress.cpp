#include "Core/Helper/StreamData/LZMAStreamCompress.h"

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

LZMAStreamCompress::LZMAStreamCompress(bool fast) {
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    options.lc = 0;
    options.lp = 0;
    options.pb = 0;
    if (fast) {
        options.dict_size = 256u * 1024u;
        options.mode = LZMA_MODE_FAST;
        options.nice_len = 128;
        options.mf = LZMA_MF_HC3;
        options.depth = 8;
    } else {
        options.dict_size = 8u * 1024u * 1024u;
        options.mode = LZMA_MODE_NORMAL;
        options.nice_len = 32;
        options.mf = LZMA_MF_HC4;
        options.depth = 0;
    }
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_ret result = lzma_stream_encoder(&m_stream, filters, LZMA_CHECK_NONE);
    if (result != LZMA_OK) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"LZMAStreamCompress lzma_stream_encoder(): %1%") %
                                         static_cast<int>(result));
    }
}

}  // namespace flhelper
