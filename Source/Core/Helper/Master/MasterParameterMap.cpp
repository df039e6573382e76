#include "Core/Helper/Master/MasterParameterMap.h"

#include <limits>

#include "Core/Helper/Std/CException.h"

namespace flhelper {
namespace {

// The "C" locale's lower-case mapping: only A to Z change. Keys are program constants, so this is all they
// need, and the result never depends on the process's locale.
std::wstring LowerCaseKey(const std::wstring& key) {
    std::wstring lower = key;
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lower;
}

}  // namespace

MasterParameterMap::MasterParameterMap() = default;

MasterParameterMap::MasterParameterMap(const MasterParameterMap& other) { CopyFrom(other); }

MasterParameterMap& MasterParameterMap::operator=(const MasterParameterMap& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

MasterParameterMap::~MasterParameterMap() = default;

void MasterParameterMap::CopyFrom(const MasterParameterMap& other) {
    if (this == &other) return;
    m_data = other.m_data;
    m_dirty = other.m_dirty;
    m_parameters = other.m_parameters;
    m_text = other.m_text;
}

void MasterParameterMap::SetParameter(const std::wstring& key, const std::wstring& value, bool overwrite) {
    const std::wstring lowerKey = LowerCaseKey(key);
    if (!overwrite && m_parameters.find(lowerKey) != m_parameters.end()) return;

    std::wstring stored = value;
    for (wchar_t& c : stored) {
        if (c == L'&') c = L'_';
    }
    m_parameters[lowerKey] = std::move(stored);
    m_dirty = true;
}

void MasterParameterMap::SetNumberParameter(const std::wstring& key, uint64_t value) {
    SetParameter(key, std::to_wstring(value), false);
}

std::wstring MasterParameterMap::ToQueryString() {
    if (m_dirty) {
        std::wstring text;
        for (const auto& [key, value] : m_parameters) {
            if (!text.empty()) text += L'&';
            text += key;
            text += L'=';
            text += value;
        }
        m_text = std::move(text);
        m_dirty = false;
    }
    return m_text;
}

bool MasterParameterMap::IsDirty() const { return m_dirty; }

void MasterParameterMap::SetData(std::vector<uint8_t> data) {
    if (data.size() > std::numeric_limits<uint32_t>::max())
        throw flstd::CException("MasterParameterMap::SetData: content too large");
    m_data = std::move(data);
}

const std::vector<uint8_t>& MasterParameterMap::GetData() const { return m_data; }

uint32_t MasterParameterMap::GetDataLength() const { return static_cast<uint32_t>(m_data.size()); }

}  // namespace flhelper
