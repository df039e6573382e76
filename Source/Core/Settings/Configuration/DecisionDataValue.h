#pragma once

#include <cstdint>
#include <string>

namespace flconfiguration {

// One value of the decision data that a process hands the configuration handler: empty, a signed 32-bit
// integer or a UTF-8 text. Which value a decision-data type carries is the sender's choice.
class DecisionDataValue {
public:
    static constexpr uint8_t KindEmpty = 0;
    static constexpr uint8_t KindInteger = 1;
    static constexpr uint8_t KindString = 2;

    // The empty value.
    DecisionDataValue() = default;

    static DecisionDataValue FromInt(int32_t value);
    // The bytes are kept as they are (the caller hands UTF-8).
    static DecisionDataValue FromString(const std::string& utf8);
    // Converted to UTF-8; characters that are no Unicode scalar value are skipped.
    static DecisionDataValue FromWideString(const std::wstring& text);
    // The empty value, which clears a decision-data type when it is set.
    static DecisionDataValue Clear();

    uint8_t GetKind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == KindEmpty; }
    // 0 unless the kind is integer.
    int32_t GetInt() const { return m_kind == KindInteger ? m_int : 0; }
    // Empty unless the kind is string.
    const std::string& GetString() const { return m_string; }

    friend bool operator==(const DecisionDataValue& a, const DecisionDataValue& b) = default;

private:
    uint8_t m_kind = KindEmpty;
    int32_t m_int = 0;
    std::string m_string;
};

}  // namespace flconfiguration
