#pragma once

#include <cstddef>
#include <fstream>
#include <mutex>
#include <string>

#include "Core/Http/Sinks/HttpWriterBase.h"

namespace flhttp {

// Writes a download into a file, which is created or truncated at construction. Safe for any thread.
class HttpFileWriter : public HttpWriterBase {
public:
    // The path is UTF-8. A file that cannot be opened is logged; the writer then is not good.
    explicit HttpFileWriter(const std::string& path);
    ~HttpFileWriter() override;

    bool Write(const void* data, std::size_t size) override;
    bool IsGood() override;
    // Closes the file; without success the file is removed as well.
    bool Finish(bool success) override;

private:
    const std::string m_path;
    std::ofstream m_stream;
    std::mutex m_mutex;
};

}  // namespace flhttp
