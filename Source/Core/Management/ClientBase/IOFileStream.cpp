#include "Core/Management/ClientBase/IOFileStream.h"

#include <zlib.h>

#include <algorithm>
#include <boost/format.hpp>
#include <limits>
#include <memory>

#include "Core/Helper/Logging/Logging.h"

namespace flclientbase {

bool IOFileStream::Open(const std::string& path, std::ios_base::openmode mode) {
    Close();
    if (open(path, mode) == nullptr) return false;
    m_path = path;
    m_position = CurrentPosition();
    return true;
}

void IOFileStream::Close() {
    if (is_open()) close();
    m_path.clear();
    m_position = 0;
}

std::int64_t IOFileStream::CurrentPosition() {
    const std::streampos position = pubseekoff(0, std::ios_base::cur);
    return position == std::streampos(-1) ? -1 : static_cast<std::int64_t>(position);
}

std::int64_t IOFileStream::GetFileSize() {
    if (!is_open()) return -1;
    const std::int64_t previous = CurrentPosition();
    if (previous < 0) return -1;
    const std::streampos end = pubseekoff(0, std::ios_base::end);
    pubseekpos(previous);
    m_position = previous;
    return end == std::streampos(-1) ? -1 : static_cast<std::int64_t>(end);
}

std::optional<std::uint32_t> IOFileStream::CRC32(std::int64_t length, const AbortPredicate& abort) {
    if (!is_open()) return std::nullopt;
    const std::int64_t start = CurrentPosition();
    if (start < 0) return std::nullopt;
    const bool wholeFile = length == 0;
    if (wholeFile) {
        length = GetFileSize();
        if (length < 0) return std::nullopt;
    }

    const auto buffer = std::make_unique<char[]>(BlockSize);
    uLong checksum = ::crc32(0L, Z_NULL, 0);
    std::int64_t processed = 0;
    bool aborted = false;
    while (processed < length) {
        if (abort && abort()) {
            FL_LOG_FORMAT(LogLevelInfo,
                          boost::wformat(L"IOFileStream::CRC32: aborted after %1% bytes (total %2% bytes)") %
                              processed % length);
            aborted = true;
            break;
        }
        const auto wanted = static_cast<std::streamsize>(
            std::min<std::int64_t>(length - processed, static_cast<std::int64_t>(BlockSize)));
        const std::streamsize read = sgetn(buffer.get(), wanted);
        if (read <= 0) break;
        checksum = ::crc32(checksum, reinterpret_cast<const Bytef*>(buffer.get()), static_cast<uInt>(read));
        processed += read;
    }

    pubseekpos(start);
    m_position = start;

    if (aborted) return std::nullopt;
    if (wholeFile && processed < length) return std::nullopt;
    return static_cast<std::uint32_t>(checksum);
}

}  // namespace flclientbase
