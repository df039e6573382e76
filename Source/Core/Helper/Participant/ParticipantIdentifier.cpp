#include "Core/Helper/Participant/ParticipantIdentifier.h"

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {

flstd::ByteArrayWrapper ParticipantIdentifier::Serialize() const {
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(m_value >> (8 * i));
    return flstd::ByteArrayWrapper(bytes, sizeof(bytes));
}

void ParticipantIdentifier::AddToCommand(BCommand& command, uint8_t id) const {
    command.AddParamUInt64(id, m_value);
}

ParticipantIdentifier ParticipantIdentifier::FromBytes(const uint8_t* data, uint64_t length) {
    if (data == nullptr || length != 8) return InvalidParticipantIdentifier;
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | data[i];
    return ParticipantIdentifier(value);
}

ParticipantIdentifier ParticipantIdentifier::FromByteArray(const flstd::ByteArrayWrapper& bytes) {
    return FromBytes(bytes.GetData(), bytes.GetLength());
}

ParticipantIdentifier ParticipantIdentifier::FromCommand(const BCommand& command, uint8_t id) {
    const auto [length, value] = command.GetParamUInt64(id);
    return length == 8 ? ParticipantIdentifier(value) : InvalidParticipantIdentifier;
}

std::wstring ParticipantIdentifier::ToString() const {
    return L"[" + std::to_wstring(GetHigh()) + L"," + std::to_wstring(GetLow()) + L"]";
}

std::wostream& operator<<(std::wostream& stream, const ParticipantIdentifier& identifier) {
    return stream << identifier.ToString();
}

}  // namespace flhelper
