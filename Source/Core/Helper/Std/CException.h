#pragma once

#include <exception>
#include <string>

namespace flstd {

// Base of the program's exception types: a UTF-8 message and a signed error code (0 unless a constructor
// sets it). The constructors never throw; running out of memory while copying the message ends the
// process, which is what an exception constructor that must not throw can do.
class CException : public std::exception {
public:
    explicit CException(int code) noexcept;
    CException(int code, const std::string& msg) noexcept;
    explicit CException(const std::string& msg) noexcept;
    explicit CException(const char* msg) noexcept;
    // The message is converted strictly: text holding an invalid value gives an empty message.
    explicit CException(const std::wstring& msg) noexcept;

    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override = default;

    const char* what() const noexcept override;
    int GetErrorCode() const noexcept;

private:
    std::string m_message;
    int m_errorCode = 0;
};

}  // namespace flstd
