#pragma once

// Splits one fuzz input into the choices and pieces a target needs: leading bytes pick modes and sizes, the
// rest is the data. Every read stays inside the input; once it is used up, numbers read as 0 and byte runs
// as empty, so a target never needs to check the length itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A property the target checks on top of the sanitizers: a failure is a finding, reported like a crash.
#define FL_FUZZ_CHECK(condition)                                                                     \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)

namespace flfuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(data != nullptr ? size : 0) {}

    size_t Remaining() const { return m_size - m_pos; }
    bool IsEmpty() const { return Remaining() == 0; }

    uint8_t TakeByte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool TakeBool() { return (TakeByte() & 1) != 0; }
    uint16_t TakeU16() {
        const uint16_t low = TakeByte();
        return static_cast<uint16_t>(low | (TakeByte() << 8));
    }
    uint32_t TakeU32() {
        const uint32_t low = TakeU16();
        return low | (static_cast<uint32_t>(TakeU16()) << 16);
    }

    // Up to `count` bytes (fewer when the input ends first); the pointer stays valid with the input.
    const uint8_t* TakeBytes(size_t count, size_t& taken) {
        taken = std::min(count, Remaining());
        const uint8_t* start = m_data + m_pos;
        m_pos += taken;
        return start;
    }
    std::vector<uint8_t> TakeVector(size_t count) {
        size_t taken = 0;
        const uint8_t* start = TakeBytes(count, taken);
        return std::vector<uint8_t>(start, start + taken);
    }
    // A run whose length (0 to `maxLength`) is the next byte.
    std::vector<uint8_t> TakeShortVector(size_t maxLength = 255) {
        return TakeVector(std::min<size_t>(TakeByte(), maxLength));
    }
    std::vector<uint8_t> TakeRest() { return TakeVector(Remaining()); }
    std::string TakeRestAsString() {
        const std::vector<uint8_t> rest = TakeRest();
        return std::string(rest.begin(), rest.end());
    }
    // The rest read as 32-bit characters of a wide text (4 bytes each, little-endian; a partial tail is
    // dropped). Every value may appear, surrogates and values above U+10FFFF included.
    std::wstring TakeRestAsWideRaw() {
        std::wstring text;
        while (Remaining() >= 4) text.push_back(static_cast<wchar_t>(TakeU32()));
        m_pos = m_size;
        return text;
    }
    // The rest as a wide text with one character per byte (Latin-1), which keeps texts short and
    // mutations effective for parsers of ASCII forms.
    std::wstring TakeRestAsWideLatin1() {
        std::wstring text;
        while (!IsEmpty()) text.push_back(static_cast<wchar_t>(TakeByte()));
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Cuts `size` bytes into slices whose lengths cycle through `lengths` (a length byte n gives a slice of
// n + 1 bytes, so the walk always advances) and calls `sink(pointer, length)` per slice. No lengths give
// one slice of everything.
template <typename Sink>
void ForEachSlice(const uint8_t* data, size_t size, const std::vector<uint8_t>& lengths, Sink&& sink) {
    size_t pos = 0;
    size_t next = 0;
    while (pos < size) {
        size_t slice = size - pos;
        if (!lengths.empty()) {
            slice = std::min<size_t>(slice, static_cast<size_t>(lengths[next]) + 1);
            next = (next + 1) % lengths.size();
        }
        sink(data + pos, slice);
        pos += slice;
    }
}

// The usual head of a sliced input: a byte whose low 3 bits give the count of slice-length bytes that
// follow (0 to 7: no lengths means one slice).
inline std::vector<uint8_t> TakeSliceLengths(FuzzInput& input) {
    return input.TakeVector(input.TakeByte() & 7);
}

}  // namespace flfuzz
