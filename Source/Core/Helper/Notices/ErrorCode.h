#pragma once

#include <string>
#include <utility>

namespace flshared {

// An error of the account services (login, registration): a code within a category, with an optional
// message. Callers log it as "error <code> of category <category>".
class ErrorCode {
public:
    static constexpr int DefaultCategory = 1;

    explicit ErrorCode(int code) : m_code(code) {}
    ErrorCode(int code, int category) : m_category(category), m_code(code) {}
    ErrorCode(int code, int category, std::wstring message)
        : m_category(category), m_message(std::move(message)), m_code(code) {}
    ErrorCode(int code, std::wstring message) : m_message(std::move(message)), m_code(code) {}

    int GetCode() const { return m_code; }
    int GetCategory() const { return m_category; }
    std::wstring GetMessage() const { return m_message; }
    void SetMessage(const std::wstring& message);

private:
    int m_category = DefaultCategory;
    std::wstring m_message;
    int m_code = 0;
};

}  // namespace flshared
