#include "Core/Helper/Std/CException.h"

#include "Core/Helper/Std/StringConversion.h"

namespace flstd {

CException::CException(int code) noexcept : m_errorCode(code) {}

CException::CException(int code, const std::string& msg) noexcept : m_message(msg), m_errorCode(code) {}

CException::CException(const std::string& msg) noexcept : m_message(msg) {}

CException::CException(const char* msg) noexcept : m_message(msg != nullptr ? msg : "") {}

CException::CException(const std::wstring& msg) noexcept : m_message(WideToUtf8Checked(msg, false)) {}

const char* CException::what() const noexcept { return m_message.c_str(); }

int CException::GetErrorCode() const noexcept { return m_errorCode; }

}  // namespace flstd
