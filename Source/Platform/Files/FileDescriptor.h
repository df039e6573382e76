#pragma once

namespace flplatform {

// An open file descriptor that is closed when the object ends.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    ~FileDescriptor();

    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const noexcept { return m_fd; }
    bool IsOpen() const noexcept { return m_fd >= 0; }

    // Closes now; false when close reports an error (a late write error of some file systems surfaces
    // here), with errno set. Closing a closed descriptor is true.
    bool Close() noexcept;

private:
    int m_fd = -1;
};

}  // namespace flplatform
