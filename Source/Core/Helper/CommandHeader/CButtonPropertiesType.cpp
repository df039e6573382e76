#include "Core/Helper/CommandHeader/CButtonPropertiesType.h"

#include "Core/Helper/Command/ElementCodecs.h"

namespace flhelper {

namespace {

// Reads fields in order from a bounded buffer; every read fails once one field did not fit.
class FieldReader {
public:
    FieldReader(const uint8_t* data, uint64_t length)
        : m_data(data), m_length(data != nullptr ? length : 0) {}

    bool ReadUInt32(uint32_t& out) {
        if (!Has(4)) return false;
        out = bytes::LoadUInt32(m_data + m_offset);
        m_offset += 4;
        return true;
    }

    // A u16 count and that many UTF-16 code units, one character each.
    bool ReadCountedText(std::wstring& out) {
        if (!Has(2)) return false;
        const uint16_t count = bytes::LoadUInt16(m_data + m_offset);
        if (m_length - m_offset - 2 < uint64_t{count} * 2) {
            m_failed = true;
            return false;
        }
        m_offset += 2;
        std::wstring text;
        text.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            text.push_back(static_cast<wchar_t>(bytes::LoadUInt16(m_data + m_offset)));
            m_offset += 2;
        }
        out = std::move(text);
        return true;
    }

private:
    bool Has(uint64_t size) {
        if (m_failed || m_length - m_offset < size) m_failed = true;
        return !m_failed;
    }

    const uint8_t* m_data;
    uint64_t m_length;
    uint64_t m_offset = 0;
    bool m_failed = false;
};

}  // namespace

CButtonPropertiesType::ButtonProperties CButtonPropertiesType::ReadButtonProperties(
    const flstd::ByteArrayWrapper& bytes) {
    return ReadButtonProperties(bytes.GetData(), bytes.GetLength());
}

CButtonPropertiesType::ButtonProperties CButtonPropertiesType::ReadButtonProperties(const uint8_t* data,
                                                                                    uint64_t length) {
    ButtonProperties button;
    FieldReader reader(data, length);
    uint32_t action = 0;
    if (reader.ReadUInt32(button.buttonId) && reader.ReadUInt32(button.secondValue) &&
        reader.ReadUInt32(action)) {
        button.actionType = static_cast<ButtonAction>(action);
        if (reader.ReadCountedText(button.text) && reader.ReadCountedText(button.actionParameter)) {
            reader.ReadUInt32(button.timeoutSeconds);
        }
    }
    return button;
}

}  // namespace flhelper
