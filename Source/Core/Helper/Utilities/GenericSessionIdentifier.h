#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// A session identifier: a kind letter (the prefix) with a number, printed in dash-separated groups
// ("s12-345-678"), or a fixed text that stands for itself.
class GenericSessionIdentifier {
public:
    // The kind letter and text, number 0.
    GenericSessionIdentifier(wchar_t prefix, std::wstring text);
    // The kind letter, text and number.
    GenericSessionIdentifier(wchar_t prefix, std::wstring text, int32_t number);
    // The kind letter and text, with the number read from what a user typed: blanks at both ends are
    // ignored; an input equal to the text makes the identifier that text; an input that starts with the
    // kind letter (in either case) gives the number of the digits after it, with every "-" left out
    // (" S12-345-678 " gives 12345678). Anything else gives number 0.
    GenericSessionIdentifier(wchar_t prefix, std::wstring text, const std::wstring& input);

    GenericSessionIdentifier(const GenericSessionIdentifier&) = default;
    GenericSessionIdentifier& operator=(const GenericSessionIdentifier&) = default;
    virtual ~GenericSessionIdentifier() = default;

    // Copies all four fields of the other identifier.
    void Assign(const GenericSessionIdentifier& other) { *this = other; }

    int32_t GetNumber() const { return m_number; }
    int32_t GetNumber2() const { return m_number; }
    bool HasNumber() const { return m_number != 0; }

    // The text when the identifier is its text; otherwise the kind letter and the number in three groups of
    // at least 2, 3 and 3 digits joined by "-": 12345678 gives "s12-345-678", 12345 "s00-012-345".
    std::wstring ToString() const;

private:
    std::wstring m_text;
    wchar_t m_prefix;
    int32_t m_number;
    bool m_isText;
};

}  // namespace flhelper
