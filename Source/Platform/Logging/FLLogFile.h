#pragma once

#include <mutex>
#include <string>

namespace flplatform {

// One log file on disk, shared by every logger that writes it. Records are appended at once with one
// write each, under the file's own mutex, so lines from many threads never interleave. The file is opened
// on the first record (its directories are created then, mode 0700; the file itself gets mode 0600) and
// stays open until the object goes away.
class FLLogFile {
public:
    explicit FLLogFile(std::string path);
    ~FLLogFile();
    FLLogFile(const FLLogFile&) = delete;
    FLLogFile& operator=(const FLLogFile&) = delete;

    const std::string& path() const { return m_path; }

    // Appends the bytes as they are. False when the file cannot be opened or written; a later call tries
    // to open it again.
    bool append(const std::string& bytes);

    // Pushes what was written to the disk. True when nothing was written yet.
    bool flush();

    // Writes a copy of the file's current content to the target path (created with mode 0600, replaced when
    // it exists; missing directories are created with mode 0700). False when the file does not exist yet,
    // or reading or writing fails; a failed copy removes what it wrote of the target.
    bool copyTo(const std::string& targetPath);

    // Closes the file; the next record opens it again.
    void close();

private:
    bool openLocked();

    const std::string m_path;
    std::mutex m_mutex;
    int m_fd = -1;
};

}  // namespace flplatform
