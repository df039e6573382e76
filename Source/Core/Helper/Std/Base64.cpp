#include "Core/Helper/Std/Base64.h"

#include <array>
#include <string_view>
#include <type_traits>

namespace flstd {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t NotInAlphabet = -1;

constexpr std::array<int8_t, 128> MakeDecodeTable() {
    std::array<int8_t, 128> table{};
    for (auto& entry : table) {
        entry = NotInAlphabet;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 128> DecodeTable = MakeDecodeTable();

template <typename CharT>
bool IsBase64WhiteSpace(CharT c) {
    return c == CharT(' ') || c == CharT('\t') || c == CharT('\n') || c == CharT('\r') || c == CharT('\v') ||
           c == CharT('\f');
}

template <typename CharT>
std::vector<uint8_t> Decode(std::basic_string_view<CharT> text) {
    std::vector<uint8_t> out;
    // Each character carries 6 bits, so the output never exceeds 3/4 of the input length.
    const size_t n = text.size();
    out.reserve(n / 4 * 3 + (n % 4) * 3 / 4);

    uint32_t bits = 0;
    int bitCount = 0;
    for (const CharT c : text) {
        if (IsBase64WhiteSpace(c)) {
            continue;
        }
        // Characters are compared as unsigned values so that no character outside ASCII can index the
        // table (a narrow byte above 0x7F, or any wide character beyond it).
        using Unsigned = std::make_unsigned_t<CharT>;
        const auto code = static_cast<Unsigned>(c);
        if (code >= DecodeTable.size()) {
            break;  // outside the alphabet, also ends at "=" below
        }
        const int8_t value = DecodeTable[code];
        if (value == NotInAlphabet) {
            break;  // "=" (padding) and every other character end the data
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFF));
        }
        bits &= (1u << bitCount) - 1;
    }
    return out;
}

}  // namespace

std::wstring Base64Encode(const uint8_t* data, size_t length) {
    std::wstring out;
    if (data == nullptr || length == 0) {
        return out;
    }
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(static_cast<wchar_t>(Alphabet[(group >> 18) & 0x3F]));
        out.push_back(static_cast<wchar_t>(Alphabet[(group >> 12) & 0x3F]));
        out.push_back(static_cast<wchar_t>(Alphabet[(group >> 6) & 0x3F]));
        out.push_back(static_cast<wchar_t>(Alphabet[group & 0x3F]));
    }
    const size_t rest = length - i;
    if (rest > 0) {
        uint32_t group = uint32_t{data[i]} << 16;
        if (rest == 2) {
            group |= uint32_t{data[i + 1]} << 8;
        }
        out.push_back(static_cast<wchar_t>(Alphabet[(group >> 18) & 0x3F]));
        out.push_back(static_cast<wchar_t>(Alphabet[(group >> 12) & 0x3F]));
        out.push_back(rest == 2 ? static_cast<wchar_t>(Alphabet[(group >> 6) & 0x3F]) : L'=');
        out.push_back(L'=');
    }
    return out;
}

std::wstring Base64Encode(const ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) {
        return {};
    }
    return Base64Encode(bytes.GetData(), static_cast<size_t>(bytes.GetLength()));
}

std::vector<uint8_t> Base64Decode(const std::wstring& text) { return Decode(std::wstring_view(text)); }

std::vector<uint8_t> Base64Decode(const std::string& text) { return Decode(std::string_view(text)); }

}  // namespace flstd
