#pragma once

#include <cstdint>
#include <string>

namespace flclientbase {

// Why the view side's request on an additional permanent password was refused: a fixed code with its text,
// in the error domain of these passwords.
class MultiplePasswordError {
public:
    static constexpr int64_t UnknownError = 0;
    static constexpr int64_t InvalidArgument = 1;
    static constexpr int64_t PasswordAlreadySet = 2;
    static constexpr int64_t PasswordTooShort = 3;
    static constexpr int64_t PasswordNotFound = 4;

    // "Unknown error" for a code outside the table.
    explicit MultiplePasswordError(int64_t code);

    // The product's reverse-domain identifier followed by ".MultiplePasswordErrorDomain".
    static std::string ErrorDomain();
    // The text of a code; "Unknown error" for a code outside the table.
    static std::string DescriptionForCode(int64_t code);

    int64_t code() const noexcept { return m_code; }
    const std::string& localizedDescription() const noexcept { return m_description; }
    const std::string& domain() const noexcept { return m_domain; }

    bool operator==(const MultiplePasswordError& other) const = default;

private:
    int64_t m_code;
    std::string m_description;
    std::string m_domain;
};

}  // namespace flclientbase
