#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <ios>
#include <optional>
#include <string>

namespace flclientbase {

// A file buffer that remembers the path it has open and its position, and computes the CRC-32 of the
// content block by block (a transfer checks received files with it) with a way to abort. One user at a
// time.
class IOFileStream : public std::filebuf {
public:
    using AbortPredicate = std::function<bool()>;

    static constexpr std::size_t BlockSize = 65536;

    IOFileStream() = default;
    ~IOFileStream() override = default;

    // Closes first, then opens the path with the mode; the path is kept when the open succeeded.
    bool Open(const std::string& path, std::ios_base::openmode mode);
    // Closes the file when one is open; the path becomes empty and the position 0.
    void Close();
    // The size, learnt by seeking to the end and back; updates the remembered position. -1 when no file
    // is open or the file cannot seek.
    std::int64_t GetFileSize();

    // The standard CRC-32 (the value zlib's crc32 gives) of `length` bytes from the current position;
    // `length` 0 asks for as many bytes as the whole file holds. Reads 64 KiB at a time and asks `abort` (may
    // be empty) before each block; the position is restored afterwards. Nothing when aborted, or when the
    // whole file was asked for and less could be read; with an explicit length a file that ends early gives
    // the checksum of the bytes read.
    std::optional<std::uint32_t> CRC32(std::int64_t length, const AbortPredicate& abort);

    const std::string& GetPath() const { return m_path; }
    std::int64_t GetPosition() const { return m_position; }

private:
    std::int64_t CurrentPosition();

    std::string m_path;
    std::int64_t m_position = 0;
};

}  // namespace flclientbase
