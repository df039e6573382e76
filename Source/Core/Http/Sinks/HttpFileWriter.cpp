#include "Core/Http/Sinks/HttpFileWriter.h"

#include <boost/format.hpp>
#include <filesystem>
#include <system_error>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhttp {

HttpFileWriter::HttpFileWriter(const std::string& path) : m_path(path) {
    m_stream.open(m_path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!m_stream.is_open() || m_stream.bad()) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"HttpFileWriter::HttpFileWriter(): failed to open %1%") %
                                         flstd::Utf8ToWide(m_path));
    }
}

HttpFileWriter::~HttpFileWriter() {
    if (m_stream.is_open()) m_stream.close();
}

bool HttpFileWriter::Write(const void* data, std::size_t size) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_stream.is_open()) return false;
    m_stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (m_stream.good()) return true;
    FL_LOG_FORMAT(LogLevelWarning,
                  boost::wformat(L"HttpFileWriter::HttpFileWriter(): failed to write to %1%") %
                      flstd::Utf8ToWide(m_path));
    return false;
}

bool HttpFileWriter::IsGood() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stream.is_open() && !m_stream.bad();
}

bool HttpFileWriter::Finish(bool success) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stream.is_open()) m_stream.close();
    if (success) return true;

    std::error_code error;
    const bool removed = std::filesystem::remove(std::filesystem::path(m_path), error);
    // Removing a file that is not there reports no error of its own; it still is a failed removal.
    if (!removed && !error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    if (error) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"HttpFileWriter::Finish(): removing %1% failed: %2%") %
                                         flstd::Utf8ToWide(m_path) % flstd::Utf8ToWide(error.message()));
        return false;
    }
    return true;
}

}  // namespace flhttp
