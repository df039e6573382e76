#include "Core/Helper/Command/BCommand.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Dump/HexDump.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {

namespace {

// Trailing bytes after a parsed command are logged as a hex dump of at most this many bytes, so that a peer
// cannot flood the log with one command.
constexpr uint64_t kMaxTrailingDumpBytes = 256;
// Only the first bytes after a command are checked for being zero.
constexpr uint64_t kTrailingCheckBytes = 16;

std::shared_ptr<uint8_t[]> NewBuffer(uint64_t length) {
    return std::make_shared_for_overwrite<uint8_t[]>(static_cast<size_t>(length));
}

std::shared_ptr<uint8_t[]> CopyToNewBuffer(const uint8_t* data, uint64_t length) {
    auto buffer = NewBuffer(length);
    std::memcpy(buffer.get(), data, static_cast<size_t>(length));
    return buffer;
}

void ThrowIfTooLong(uint64_t length) {
    if (length > BCommand::MaxParamLength) throw flstd::CException("parameter too long");
}

std::wstring ExceptionText(const std::exception& e) { return flstd::Utf8ToWide(e.what()); }

}  // namespace

// --- Construction ---

BCommand::BCommand() = default;

BCommand::BCommand(uint8_t commandType) : m_commandType(commandType) {}

BCommand::BCommand(uint8_t commandType, uint8_t commandClass, const std::shared_ptr<const BCommand>& request)
    : m_commandType(commandType) {
    if (commandClass != 0) AddParamUInt8(ParamCommandClass, commandClass);
    if (request) AddParamUInt32(ParamAnsweredCommandID, request->GetParamUInt32(ParamCommandID).second);
}

BCommand::BCommand(uint8_t commandType, uint8_t commandClass, const BCommand& request)
    : m_commandType(commandType) {
    if (commandClass != 0) AddParamUInt8(ParamCommandClass, commandClass);
    AddParamUInt32(ParamAnsweredCommandID, request.GetParamUInt32(ParamCommandID).second);
}

BCommand::BCommand(uint8_t commandType, StreamSelector selector)
    : BCommand(commandType, Commands::BCommandClass_Session) {
    m_streamSelector = selector.value;
}

BCommand::BCommand(uint8_t commandType, Target target)
    : BCommand(commandType, Commands::BCommandClass_Session) {
    m_streamSelector = StreamSelectorPrivate;
    m_target = target.participantId;
}

BCommand::BCommand(uint8_t commandType, StreamId streamId)
    : BCommand(commandType, Commands::BCommandClass_Session) {
    AddParamStreamID(streamId.value);
}

BCommand BCommand::MakeParticipantCommand(uint8_t commandType) {
    return BCommand(commandType, Commands::BCommandClass_Participant);
}

BCommand::BCommand(const BCommand& other) { CopyFieldsFrom(other); }

BCommand& BCommand::operator=(const BCommand& other) {
    if (this != &other) CopyFieldsFrom(other);
    return *this;
}

BCommand::BCommand(BCommand&& other) noexcept
    : m_commandType(other.m_commandType),
      m_params(std::move(other.m_params)),
      m_target(other.m_target),
      m_streamSelector(other.m_streamSelector),
      m_routingWord(other.m_routingWord),
      m_routingValue(other.m_routingValue),
      m_optionalRoutingValue(other.m_optionalRoutingValue) {
    other.m_commandType = 0;
    other.m_params.clear();
}

BCommand& BCommand::operator=(BCommand&& other) noexcept {
    if (this != &other) {
        m_commandType = other.m_commandType;
        m_params = std::move(other.m_params);
        m_target = other.m_target;
        m_streamSelector = other.m_streamSelector;
        m_routingWord = other.m_routingWord;
        m_routingValue = other.m_routingValue;
        m_optionalRoutingValue = other.m_optionalRoutingValue;
        other.m_commandType = 0;
        other.m_params.clear();
    }
    return *this;
}

BCommand::~BCommand() = default;

void BCommand::CopyFieldsFrom(const BCommand& other) {
    std::vector<Param> params;
    params.reserve(other.m_params.size());
    for (const Param& p : other.m_params) {
        Param copy;
        copy.id = p.id;
        copy.length = p.length;
        // Borrowed bytes belong to the caller of the original only; the copy must not depend on them.
        copy.owned = p.borrowed != nullptr ? CopyToNewBuffer(p.borrowed, p.length) : p.owned;
        params.push_back(std::move(copy));
    }
    m_commandType = other.m_commandType;
    m_params = std::move(params);
    m_target = other.m_target;
    m_streamSelector = other.m_streamSelector;
    m_routingWord = other.m_routingWord;
    m_routingValue = other.m_routingValue;
    m_optionalRoutingValue = other.m_optionalRoutingValue;
}

bool operator==(const BCommand& a, const BCommand& b) {
    if (a.m_commandType != b.m_commandType || a.m_params.size() != b.m_params.size()) return false;
    for (size_t i = 0; i < a.m_params.size(); ++i) {
        const BCommand::Param& pa = a.m_params[i];
        const BCommand::Param& pb = b.m_params[i];
        if (pa.id != pb.id || pa.length != pb.length) return false;
        if (pa.length != 0 && std::memcmp(pa.Data(), pb.Data(), static_cast<size_t>(pa.length)) != 0)
            return false;
    }
    return true;
}

// --- Type and class ---

uint8_t BCommand::GetCommandClass() const { return GetParamUInt8(ParamCommandClass).second; }

void BCommand::SetCommandClass(uint8_t commandClass) { AddParamUInt8(ParamCommandClass, commandClass); }

// --- Raw access ---

const BCommand::Param* BCommand::FindParam(uint8_t id) const {
    auto it = std::lower_bound(m_params.begin(), m_params.end(), id,
                               [](const Param& p, uint8_t key) { return p.id < key; });
    return it != m_params.end() && it->id == id ? &*it : nullptr;
}

void BCommand::StoreParam(Param&& param) {
    auto it = std::lower_bound(m_params.begin(), m_params.end(), param.id,
                               [](const Param& p, uint8_t key) { return p.id < key; });
    if (it != m_params.end() && it->id == param.id) {
        *it = std::move(param);
    } else {
        m_params.insert(it, std::move(param));
    }
}

const uint8_t* BCommand::FixedParam(uint8_t id, uint64_t size) const {
    const Param* p = FindParam(id);
    return p != nullptr && p->length == size ? p->Data() : nullptr;
}

void BCommand::AddParam(uint8_t id, const uint8_t* data, uint64_t length) {
    if (data == nullptr || length == 0) return;
    ThrowIfTooLong(length);
    Param p;
    p.id = id;
    p.length = length;
    p.owned = CopyToNewBuffer(data, length);
    StoreParam(std::move(p));
}

void BCommand::AddParamNoCopy(uint8_t id, const uint8_t* data, uint64_t length) {
    if (data == nullptr || length == 0) return;
    ThrowIfTooLong(length);
    Param p;
    p.id = id;
    p.length = length;
    p.borrowed = data;
    StoreParam(std::move(p));
}

void BCommand::AddParamByteArray(uint8_t id, const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) {
        AddEmptyParam(id);
        return;
    }
    ThrowIfTooLong(bytes.GetLength());
    Param p;
    p.id = id;
    p.length = bytes.GetLength();
    p.owned = bytes.GetBuffer();
    StoreParam(std::move(p));
}

void BCommand::AddParamByteArray(uint8_t id, const flstd::ByteArrayTuple& bytes) {
    AddParamByteArray(id, flstd::ByteArrayWrapper::FromByteArrayTuple(bytes));
}

void BCommand::AddParamBufferCopy(uint8_t id, const flstd::ByteArrayTuple& bytes) {
    if (bytes.first == 0 || !bytes.second) {
        AddEmptyParam(id);
        return;
    }
    AddParam(id, bytes.second.get(), bytes.first);
}

void BCommand::AddParamBufferCopy(uint8_t id, const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) {
        AddEmptyParam(id);
        return;
    }
    AddParam(id, bytes.GetData(), bytes.GetLength());
}

void BCommand::AddEmptyParam(uint8_t id) {
    Param p;
    p.id = id;
    StoreParam(std::move(p));
}

flstd::ByteArrayWrapper BCommand::GetParam(uint8_t id) const {
    const Param* p = FindParam(id);
    if (p == nullptr || p->length == 0) return {};
    if (p->borrowed != nullptr) return flstd::ByteArrayWrapper(p->borrowed, p->length);
    return flstd::ByteArrayWrapper::FromByteArrayTuple({p->length, p->owned});
}

std::vector<uint8_t> BCommand::GetParamAsBuffer(uint8_t id) const {
    const Param* p = FindParam(id);
    if (p == nullptr || p->length == 0) return {};
    return std::vector<uint8_t>(p->Data(), p->Data() + p->length);
}

uint64_t BCommand::GetParamLength(uint8_t id) const {
    const Param* p = FindParam(id);
    return p != nullptr ? p->length : 0;
}

bool BCommand::HasParam(uint8_t id) const { return FindParam(id) != nullptr; }

bool BCommand::RemoveParam(uint8_t id) {
    auto it = std::lower_bound(m_params.begin(), m_params.end(), id,
                               [](const Param& p, uint8_t key) { return p.id < key; });
    if (it == m_params.end() || it->id != id) return false;
    m_params.erase(it);
    return true;
}

std::vector<uint8_t> BCommand::GetParamIds() const {
    std::vector<uint8_t> ids;
    ids.reserve(m_params.size());
    for (const Param& p : m_params) ids.push_back(p.id);
    return ids;
}

// --- Typed adders ---

void BCommand::AddParamUInt8(uint8_t id, uint8_t value) { AddParam(id, &value, 1); }

void BCommand::AddParamBool(uint8_t id, bool value) { AddParamUInt8(id, value ? 1 : 0); }

void BCommand::AddParamUInt16(uint8_t id, uint16_t value) {
    uint8_t b[2];
    bytes::StoreUInt16(b, value);
    AddParam(id, b, sizeof b);
}

void BCommand::AddParamInt32(uint8_t id, int32_t value) { AddParamUInt32(id, static_cast<uint32_t>(value)); }

void BCommand::AddParamUInt32(uint8_t id, uint32_t value) {
    uint8_t b[4];
    bytes::StoreUInt32(b, value);
    AddParam(id, b, sizeof b);
}

void BCommand::AddParamInt64(uint8_t id, int64_t value) { AddParamUInt64(id, static_cast<uint64_t>(value)); }

void BCommand::AddParamUInt64(uint8_t id, uint64_t value) {
    uint8_t b[8];
    bytes::StoreUInt64(b, value);
    AddParam(id, b, sizeof b);
}

void BCommand::AddParamDouble(uint8_t id, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AddParamUInt64(id, bits);
}

void BCommand::AddParamUuid(uint8_t id, const boost::uuids::uuid& value) { AddParam(id, value.data, 16); }

void BCommand::AddParamString(uint8_t id, const std::wstring& text) {
    AddParamByteArray(id, SerializeWideStringUtf16(text, true));
}

void BCommand::AddParamNarrowString(uint8_t id, const std::string& text) {
    AddParam(id, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void BCommand::AddParamNarrowStringAllowEmpty(uint8_t id, const std::string& text) {
    if (text.empty()) {
        AddEmptyParam(id);
    } else {
        AddParamNarrowString(id, text);
    }
}

void BCommand::AddParamVectorOfString(uint8_t id, const std::vector<std::wstring>& values) {
    if (values.empty()) return;
    std::vector<flstd::ByteArrayWrapper> elements;
    elements.reserve(values.size());
    for (const std::wstring& v : values) elements.push_back(SerializeWideStringUtf16(v, false));
    AddParamByteArray(id, ByteArrayHelper::VectorToByteArray(elements));
}

void BCommand::AddParamVectorOfInt(uint8_t id, const std::vector<int32_t>& values) {
    if (values.empty()) return;
    std::vector<flstd::ByteArrayWrapper> elements;
    elements.reserve(values.size());
    for (int32_t v : values) elements.push_back(SerializeInteger32Signed(v));
    AddParamByteArray(id, ByteArrayHelper::VectorToByteArray(elements));
}

void BCommand::AddParamVectorOfUInt(uint8_t id, const std::vector<uint32_t>& values) {
    if (values.empty()) return;
    std::vector<flstd::ByteArrayWrapper> elements;
    elements.reserve(values.size());
    for (uint32_t v : values) elements.push_back(SerializeInteger32(v));
    AddParamByteArray(id, ByteArrayHelper::VectorToByteArray(elements));
}

void BCommand::AddParamVectorOfByteArray(uint8_t id, const std::vector<flstd::ByteArrayWrapper>& values) {
    if (values.empty()) return;
    AddParamByteArray(id, ByteArrayHelper::VectorToByteArray(values));
}

void BCommand::AddParamVectorOfInt64(uint8_t id, const std::vector<int64_t>& values) {
    if (values.empty()) return;
    if (values.size() > MaxParamLength / 8) throw flstd::CException("parameter too long");
    auto buffer = NewBuffer(values.size() * 8);
    for (size_t i = 0; i < values.size(); ++i)
        bytes::StoreUInt64(buffer.get() + 8 * i, static_cast<uint64_t>(values[i]));
    AddParamByteArray(id, flstd::ByteArrayWrapper::FromByteArrayTuple({values.size() * 8, buffer}));
}

// --- Typed getters ---

std::pair<uint64_t, uint8_t> BCommand::GetParamUInt8(uint8_t id) const {
    const uint8_t* d = FixedParam(id, 1);
    return d != nullptr ? std::pair<uint64_t, uint8_t>{1, d[0]} : std::pair<uint64_t, uint8_t>{0, 0};
}

std::pair<uint64_t, bool> BCommand::GetParamBool(uint8_t id) const {
    const uint8_t* d = FixedParam(id, 1);
    return d != nullptr ? std::pair<uint64_t, bool>{1, d[0] != 0} : std::pair<uint64_t, bool>{0, false};
}

std::pair<uint64_t, uint16_t> BCommand::GetParamUInt16(uint8_t id) const {
    const uint8_t* d = FixedParam(id, 2);
    return d != nullptr ? std::pair<uint64_t, uint16_t>{2, bytes::LoadUInt16(d)}
                        : std::pair<uint64_t, uint16_t>{0, 0};
}

std::pair<uint64_t, int32_t> BCommand::GetParamInt32(uint8_t id) const {
    const auto [length, value] = GetParamUInt32(id);
    return {length, static_cast<int32_t>(value)};
}

std::pair<uint64_t, uint32_t> BCommand::GetParamUInt32(uint8_t id) const {
    const uint8_t* d = FixedParam(id, 4);
    return d != nullptr ? std::pair<uint64_t, uint32_t>{4, bytes::LoadUInt32(d)}
                        : std::pair<uint64_t, uint32_t>{0, 0};
}

std::optional<uint32_t> BCommand::GetParamUInt32Optional(uint8_t id) const {
    const uint8_t* d = FixedParam(id, 4);
    if (d == nullptr) return std::nullopt;
    return bytes::LoadUInt32(d);
}

std::pair<uint64_t, int64_t> BCommand::GetParamInt64(uint8_t id) const {
    const auto [length, value] = GetParamUInt64(id);
    return {length, static_cast<int64_t>(value)};
}

std::pair<uint64_t, uint64_t> BCommand::GetParamUInt64(uint8_t id) const {
    const uint8_t* d = FixedParam(id, 8);
    return d != nullptr ? std::pair<uint64_t, uint64_t>{8, bytes::LoadUInt64(d)}
                        : std::pair<uint64_t, uint64_t>{0, 0};
}

std::pair<uint64_t, double> BCommand::GetParamDouble(uint8_t id) const {
    const auto [length, bits] = GetParamUInt64(id);
    double value = 0.0;
    if (length != 0) std::memcpy(&value, &bits, sizeof value);
    return {length, value};
}

std::pair<uint64_t, boost::uuids::uuid> BCommand::GetParamUuid(uint8_t id) const {
    boost::uuids::uuid value{};
    const uint8_t* d = FixedParam(id, 16);
    if (d == nullptr) return {0, value};
    std::memcpy(value.data, d, 16);
    return {16, value};
}

std::pair<uint64_t, std::wstring> BCommand::GetParamString(uint8_t id, bool reportByteLength) const {
    const Param* p = FindParam(id);
    if (p == nullptr || p->length < 2) return {0, std::wstring()};
    const uint8_t* d = p->Data();
    if (d[p->length - 2] != 0 || d[p->length - 1] != 0) {
        FL_LOG_FORMAT(
            LogLevelCritical,
            boost::wformat(L"BCommand::GetParamString(): string not null-terminated, BCmd: %1%, Param: %2%") %
                ToString() % static_cast<unsigned>(id));
        return {0, std::wstring()};
    }
    std::wstring text = DeserializeUtf16Buffer(d, p->length - 2);
    const uint64_t length = reportByteLength ? p->length : text.size();
    return {length, std::move(text)};
}

std::pair<uint64_t, std::string> BCommand::GetParamNarrowString(uint8_t id) const {
    const Param* p = FindParam(id);
    if (p == nullptr || p->length == 0) return {0, std::string()};
    return {p->length, std::string(reinterpret_cast<const char*>(p->Data()), static_cast<size_t>(p->length))};
}

namespace {

// Reads an element list with `parse`; any flstd::CException is logged under the getter's name and gives
// an empty result.
template <typename T, typename Parser>
std::pair<uint64_t, std::vector<T>> ReadElementList(const BCommand& command, uint8_t id,
                                                    const wchar_t* getterName, Parser&& parse) {
    const flstd::ByteArrayWrapper bytes = command.GetParam(id);
    try {
        auto [values, consumed] =
            ByteArrayHelper::ByteArrayTupleToVector<T>(bytes, std::forward<Parser>(parse));
        return {consumed, std::move(values)};
    } catch (const flstd::CException& e) {
        FL_LOG_FORMAT(LogLevelCritical,
                      boost::wformat(L"BCommand::%1%(): Caught exception for paramid %2%, bcmd %3%: %4%") %
                          getterName % static_cast<unsigned>(id) % command.ToString() % ExceptionText(e));
        return {0, {}};
    }
}

}  // namespace

std::pair<uint64_t, std::vector<std::wstring>> BCommand::GetParamVectorOfString(uint8_t id) const {
    return ReadElementList<std::wstring>(*this, id, L"GetParamVectorOfString", DeserializeUtf16ToWide);
}

std::pair<uint64_t, std::vector<int32_t>> BCommand::GetParamVectorOfInt(uint8_t id) const {
    return ReadElementList<int32_t>(*this, id, L"GetParamVectorOfInt", DeserializeIntegerSigned);
}

std::pair<uint64_t, std::vector<uint32_t>> BCommand::GetParamVectorOfUInt(uint8_t id) const {
    return ReadElementList<uint32_t>(*this, id, L"GetParamVectorOfUInt", DeserializeInteger);
}

std::pair<uint64_t, std::vector<flstd::ByteArrayWrapper>> BCommand::GetParamVectorOfByteArray(
    uint8_t id) const {
    return ReadElementList<flstd::ByteArrayWrapper>(
        *this, id, L"GetParamVectorOfByteArray",
        [](const flstd::ByteArrayWrapper& element) { return element; });
}

std::pair<uint64_t, std::vector<int64_t>> BCommand::GetParamVectorOfInt64(uint8_t id) const {
    const Param* p = FindParam(id);
    if (p == nullptr) return {0, {}};
    const uint64_t count = p->length / 8;
    std::vector<int64_t> values;
    values.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i)
        values.push_back(static_cast<int64_t>(bytes::LoadUInt64(p->Data() + 8 * i)));
    return {count * 8, std::move(values)};
}

// --- Reserved ids ---

void BCommand::AddParamStreamID(uint32_t streamId) { AddParamUInt32(ParamStreamID, streamId); }

uint32_t BCommand::GetParamStreamID() const { return GetParamUInt32(ParamStreamID).second; }

void BCommand::AddParamParticipantID(uint64_t participantId) {
    AddParamUInt64(ParamParticipantID, participantId);
}

uint64_t BCommand::GetParamParticipantID() const { return GetParamUInt64(ParamParticipantID).second; }

void BCommand::AddParamEncryptionMode(uint32_t mode) { AddParamUInt32(ParamEncryptionMode, mode); }

uint32_t BCommand::GetParamEncryptionMode() const { return GetParamUInt32(ParamEncryptionMode).second; }

bool BCommand::HasParamEncryptionMode() const { return GetParamEncryptionMode() != 0; }

// --- In-memory fields ---

void BCommand::SetEmbeddedCommand(const BCommand& command) {
    m_embeddedCommand = std::make_shared<BCommand>(command);
}

void BCommand::SetEmbeddedCommand(std::shared_ptr<BCommand> command) {
    m_embeddedCommand = std::move(command);
}

// --- Serialisation ---

uint64_t BCommand::GetSerializedSize() const {
    uint64_t size = 2 + 5 * static_cast<uint64_t>(m_params.size());
    for (const Param& p : m_params) size += p.length;
    return size;
}

void BCommand::ThrowIfTooManyParams() const {
    // The count byte would wrap (256 -> 0) and the receiver would misread everything that follows.
    if (m_params.size() > MaxParamCount) throw flstd::CException("too many parameters");
}

template <typename Emit>
void BCommand::ForEachWireChunk(Emit&& emit) const {
    const uint8_t head[2] = {m_commandType, static_cast<uint8_t>(m_params.size())};
    if (!emit(head, 2)) return;
    for (const Param& p : m_params) {
        const uint8_t* data = p.Data();
        if (p.length != 0 && data == nullptr) {
            // A value of non-zero length always has bytes; writing garbage instead would corrupt the peer's
            // view.
            FL_LOG_FORMAT(LogLevelCritical,
                          boost::wformat(L"CRASH in BCommand::Serialize: inbuf = NULL with param.len "
                                         L"= %1%, paramID = %2%, m_CommandType = %3%") %
                              p.length % static_cast<unsigned>(p.id) % static_cast<unsigned>(m_commandType));
            std::abort();
        }
        uint8_t paramHead[5];
        paramHead[0] = p.id;
        bytes::StoreUInt32(paramHead + 1, static_cast<uint32_t>(p.length));
        if (!emit(paramHead, 5)) return;
        if (p.length != 0 && !emit(data, p.length)) return;
    }
}

flstd::ByteArrayWrapper BCommand::Serialize() const {
    ThrowIfTooManyParams();
    const uint64_t size = GetSerializedSize();
    auto buffer = NewBuffer(size);
    uint8_t* out = buffer.get();
    ForEachWireChunk([&out](const uint8_t* data, uint64_t length) {
        std::memcpy(out, data, static_cast<size_t>(length));
        out += length;
        return true;
    });
    return flstd::ByteArrayWrapper::FromByteArrayTuple({size, buffer});
}

void BCommand::SerializeToStream(
    const std::function<void(const uint8_t* data, uint64_t length)>& write) const {
    ThrowIfTooManyParams();
    ForEachWireChunk([&write](const uint8_t* data, uint64_t length) {
        write(data, length);
        return true;
    });
}

void BCommand::SerializeRange(uint8_t* destination, uint64_t offset, uint64_t count) const {
    ThrowIfTooManyParams();
    const uint64_t size = GetSerializedSize();
    if (offset > size || count > size - offset) {
        throw flstd::CException("BCommand::SerializeRange(): range (" + std::to_string(offset) + ", " +
                                std::to_string(count) + ") is outside the wire form of " +
                                std::to_string(size) + " bytes");
    }
    if (count == 0) return;
    const uint64_t end = offset + count;
    uint64_t position = 0;  // wire offset of the current chunk
    ForEachWireChunk([&](const uint8_t* data, uint64_t length) {
        const uint64_t chunkEnd = position + length;
        if (chunkEnd > offset) {
            const uint64_t from = std::max(offset, position);
            const uint64_t to = std::min(end, chunkEnd);
            std::memcpy(destination + (from - offset), data + (from - position),
                        static_cast<size_t>(to - from));
        }
        position = chunkEnd;
        return position < end;
    });
}

const char* BCommand::Parse(const uint8_t* data, uint64_t length, uint64_t& consumed) {
    m_commandType = 0;
    m_params.clear();
    consumed = 0;
    if (data == nullptr) length = 0;
    if (length < 1) return "not enough data commandtype";
    m_commandType = data[0];
    if (length < 2) return "not enough data paramcount";
    const unsigned count = data[1];
    uint64_t pos = 2;
    for (unsigned i = 0; i < count; ++i) {
        if (length - pos < 1) return "not enough data paramtype";
        const uint8_t id = data[pos++];
        if (length - pos < 4) return "not enough data paramLen";
        const uint32_t paramLength = bytes::LoadUInt32(data + pos);
        pos += 4;
        if (length - pos < paramLength) return "not enough data paramptr";
        if (FindParam(id) != nullptr) return "more than one parameter of the same type";
        if (paramLength > MaxParamLength) return "parameter too long";
        Param p;
        p.id = id;
        p.length = paramLength;
        if (paramLength != 0) p.owned = CopyToNewBuffer(data + pos, paramLength);
        // Ids arrive in ascending order from a well-behaved peer; StoreParam keeps the order either way.
        if (m_params.empty() || m_params.back().id < id) {
            m_params.push_back(std::move(p));
        } else {
            StoreParam(std::move(p));
        }
        pos += paramLength;
    }
    consumed = pos;
    return nullptr;
}

void BCommand::Deserialize(const uint8_t* data, uint64_t length) {
    uint64_t consumed = 0;
    if (const char* failure = Parse(data, length, consumed)) throw flstd::CException(failure);

    const uint64_t left = length - consumed;
    if (left == 0) return;
    const uint8_t* rest = data + consumed;
    const uint64_t checked = std::min(left, kTrailingCheckBytes);
    const bool allZero = std::all_of(rest, rest + checked, [](uint8_t b) { return b == 0; });
    const uint64_t dumped = std::min(left, kMaxTrailingDumpBytes);
    // The bytes come from a peer: they are logged as a hex dump, never as raw characters.
    if (!allZero) {
        FL_LOG(LogLevelCritical,
               L"BCommand::Deserialize: Not all bytes left are NULL. Dump: " + FormatHexDump(rest, dumped));
    }
    if (left >= kTrailingCheckBytes) {
        FL_LOG(LogLevelCritical, L"BCommand::Deserialize: Too many bytes left " + std::to_wstring(left) +
                                     L" Dump: " + FormatHexDump(rest, dumped));
    }
}

void BCommand::DeserializeByteArray(const flstd::ByteArrayWrapper& bytes) {
    Deserialize(bytes.GetData(), bytes.GetLength());
}

uint64_t BCommand::TryDeserialize(const uint8_t* data, uint64_t length) {
    uint64_t consumed = 0;
    try {
        if (Parse(data, length, consumed) != nullptr) return 0;
    } catch (const std::exception&) {
        // Out of memory while copying a parameter: report the command as unreadable.
        return 0;
    }
    return consumed;
}

bool BCommand::TryDeserializeByteArray(const flstd::ByteArrayWrapper& bytes) {
    // An empty array leaves an empty command and counts as fully consumed.
    return TryDeserialize(bytes.GetData(), bytes.GetLength()) == bytes.GetLength();
}

// --- Header helpers ---

void BCommand::RemoveHeaderParams() {
    std::erase_if(m_params,
                  [](const Param& p) { return p.id >= FirstHeaderParam && p.id != ParamCommandClass; });
}

std::wstring BCommand::ToString() const {
    return L"CC=" + std::to_wstring(GetCommandClass()) + L" CT=" + std::to_wstring(m_commandType);
}

// --- Element readers ---

int64_t BCommand::DeserializeInteger64(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.GetLength() != 8 || bytes.GetData() == nullptr) {
        throw flstd::CException("BCommand::DeserializeInteger64(): buffer size does not fit");
    }
    return static_cast<int64_t>(bytes::LoadUInt64(bytes.GetData()));
}

bool BCommand::DeserializeBool(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.GetLength() != 1 || bytes.GetData() == nullptr) {
        throw flstd::CException("BCommand::DeserializeBool(): buffer size does not fit");
    }
    return bytes.GetData()[0] != 0;
}

}  // namespace flhelper
