#pragma once

#include <cstdint>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Properties/PropertyChangedBy.h"
#include "Core/Settings/SettingValue/SettingValue.h"

// Readable settings values in test failure messages ("int32 5", "text \"abc\"", "bytes {0102}", ...).
namespace flsettings {

inline void PrintTo(const SettingValue& value, std::ostream* os) {
    const auto bytes = [](const flstd::ByteArrayTuple& tuple) {
        std::ostringstream text;
        text << '{';
        const uint64_t length = tuple.second ? tuple.first : 0;
        if (length > 32) {
            text << length << " bytes";
        } else {
            for (uint64_t i = 0; i < length; ++i) {
                text << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(tuple.second[i]);
            }
        }
        text << '}';
        return text.str();
    };
    const auto list = [](const auto& elements, const auto& print) {
        std::string text = "[";
        for (size_t i = 0; i < elements.size(); ++i) text += (i ? ", " : "") + print(elements[i]);
        return text + "]";
    };
    const auto number = [](auto n) { return std::to_string(n); };
    const auto wide = [](const std::wstring& text) { return "\"" + flstd::WideToUtf8(text) + "\""; };
    const auto boolean = [](bool b) { return std::string(b ? "true" : "false"); };

    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                *os << "undefined";
            } else if constexpr (std::is_same_v<T, int32_t>) {
                *os << "int32 " << held;
            } else if constexpr (std::is_same_v<T, std::wstring>) {
                *os << "text " << wide(held);
            } else if constexpr (std::is_same_v<T, bool>) {
                *os << "bool " << boolean(held);
            } else if constexpr (std::is_same_v<T, flstd::ByteArrayTuple>) {
                *os << "bytes " << bytes(held);
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                *os << "int32 list " << list(held, number);
            } else if constexpr (std::is_same_v<T, std::vector<std::wstring>>) {
                *os << "text list " << list(held, wide);
            } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
                std::string text = "[";
                for (size_t i = 0; i < held.size(); ++i) text += (i ? ", " : "") + boolean(held[i]);
                *os << "bool list " << text << "]";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                *os << "int64 " << held;
            } else if constexpr (std::is_same_v<T, std::vector<flstd::ByteArrayTuple>>) {
                *os << "byte-array list " << list(held, bytes);
            } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
                *os << "int64 list " << list(held, number);
            } else {
                *os << "double " << held;
            }
        },
        static_cast<const SettingValueVariant&>(value));
}

inline void PrintTo(PropertyChangedBy changedBy, std::ostream* os) {
    *os << (changedBy == PropertyChangedBy::User ? "User"
            : changedBy == PropertyChangedBy::Logic
                ? "Logic"
                : "PropertyChangedBy(" + std::to_string(static_cast<int>(changedBy)) + ")");
}

}  // namespace flsettings
