#include "Core/Helper/Master/MasterResponse.h"

#include <limits>

#include "Core/Helper/Std/CException.h"

namespace flhelper {
namespace {

void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    size_t position = 0;
    while ((position = text.find(from, position)) != std::wstring::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
}

std::vector<std::wstring> SplitFields(const std::wstring& text) {
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        const size_t separator = text.find(L'_', start);
        if (separator == std::wstring::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, separator - start));
        start = separator + 1;
    }
    for (std::wstring& field : fields) ReplaceAll(field, L"@-@", L"_");
    return fields;
}

}  // namespace

MasterResponse::MasterResponse() = default;

MasterResponse::MasterResponse(const MasterResponse& other)
    : m_resultCode(other.m_resultCode), m_text(other.m_text), m_data(other.m_data) {
    const std::lock_guard<std::mutex> lock(other.m_fieldsMutex);
    m_fields = other.m_fields;
}

MasterResponse& MasterResponse::operator=(const MasterResponse& other) {
    if (this == &other) return *this;
    std::vector<std::wstring> fields;
    {
        const std::lock_guard<std::mutex> lock(other.m_fieldsMutex);
        fields = other.m_fields;
    }
    m_resultCode = other.m_resultCode;
    m_text = other.m_text;
    m_data = other.m_data;
    const std::lock_guard<std::mutex> lock(m_fieldsMutex);
    m_fields = std::move(fields);
    return *this;
}

MasterResponse::~MasterResponse() = default;

int32_t MasterResponse::GetResultCode() const { return m_resultCode; }

void MasterResponse::SetResultCode(int32_t code) { m_resultCode = code; }

const std::wstring& MasterResponse::GetText() const { return m_text; }

void MasterResponse::SetText(const std::wstring& text) {
    m_text = text;
    const std::lock_guard<std::mutex> lock(m_fieldsMutex);
    m_fields.clear();
}

void MasterResponse::SetData(std::vector<uint8_t> data) {
    if (data.size() > std::numeric_limits<uint32_t>::max())
        throw flstd::CException("MasterResponse::SetData: content too large");
    m_data = std::move(data);
}

const std::vector<uint8_t>& MasterResponse::GetData() const { return m_data; }

uint32_t MasterResponse::GetDataLength() const { return static_cast<uint32_t>(m_data.size()); }

std::wstring MasterResponse::GetField(int32_t index) const {
    const std::lock_guard<std::mutex> lock(m_fieldsMutex);
    // Splitting always yields at least one field, so an empty list means "not split yet".
    if (m_fields.empty()) m_fields = SplitFields(m_text);
    if (index < 1 || static_cast<size_t>(index) > m_fields.size()) return std::wstring();
    return m_fields[static_cast<size_t>(index) - 1];
}

}  // namespace flhelper
