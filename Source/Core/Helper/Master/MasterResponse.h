#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace flhelper {

// An answer of the master server: a result code set by the receiver, the answer text made of fields
// separated by "_" (a "_" inside a field travels as "@-@"), and optional binary content.
//
// The fields are split from the text on the first request and kept; GetField may be called from several
// threads at once on the same answer.
class MasterResponse {
public:
    MasterResponse();
    MasterResponse(const MasterResponse& other);
    MasterResponse& operator=(const MasterResponse& other);
    ~MasterResponse();

    int32_t GetResultCode() const;
    void SetResultCode(int32_t code);

    const std::wstring& GetText() const;
    // Replaces the answer text; fields split from an earlier text are dropped.
    void SetText(const std::wstring& text);

    // The binary content (empty after construction). Its length is a 32-bit number: content of 4 GiB or
    // more is refused with a flstd::CException and the old content stays.
    void SetData(std::vector<uint8_t> data);
    const std::vector<uint8_t>& GetData() const;
    uint32_t GetDataLength() const;

    // Field number `index` of the text, counted from 1, with every "@-@" in it turned into "_". Empty
    // fields between adjacent separators and at the ends count; a text without "_" is one field. Any index
    // outside 1 to the number of fields gives an empty text.
    std::wstring GetField(int32_t index) const;

private:
    int32_t m_resultCode = 0;
    std::wstring m_text;
    std::vector<uint8_t> m_data;
    mutable std::vector<std::wstring> m_fields;
    // Guards m_fields, which const readers fill on first use.
    mutable std::mutex m_fieldsMutex;
};

}  // namespace flhelper
