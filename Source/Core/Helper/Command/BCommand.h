#pragma once

#include <boost/uuid/uuid.hpp>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommandClass.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The program's one message container: an 8-bit command type and numbered parameters (8-bit id -> byte
// string, at most one value per id, kept in ascending id order), plus in-memory routing fields that are never
// serialised directly.
//
// Wire form: type (1 byte), parameter count (1 byte), then per parameter in ascending id order the id
// (1 byte), its length (u32 little-endian) and its bytes. Size: 2 + 5 * count + the parameter lengths.
//
// Typed getters return a pair (length found, value): a missing or wrongly sized parameter gives length 0
// and a zero value and never throws. Every adder replaces a value already stored under its id.
//
// A command has no lock: one thread at a time builds or reads it. Stored bytes are shared between copies and
// are never modified once stored.
class BCommand {
public:
    // Reserved parameter ids.
    static constexpr uint8_t ParamTrackingHeader = 238;
    static constexpr uint8_t ParamStreamID = 246;
    static constexpr uint8_t ParamRoutingBlock = 247;
    static constexpr uint8_t ParamParticipantID = 248;
    static constexpr uint8_t ParamEncryptionMode = 249;
    static constexpr uint8_t ParamAnsweredCommandID = 250;
    static constexpr uint8_t ParamDoubleLayerKind = 253;
    static constexpr uint8_t ParamCommandClass = 254;
    static constexpr uint8_t ParamCommandID = 255;
    // The lowest id of the header block that RemoveHeaderParams strips.
    static constexpr uint8_t FirstHeaderParam = 238;

    // The largest parameter value in bytes.
    static constexpr uint64_t MaxParamLength = 0x7FFFFFFF;
    // The count byte of the wire form limits a command to this many parameters.
    static constexpr size_t MaxParamCount = 255;

    // Stream selector value of a command for the private stream of its target.
    static constexpr uint32_t StreamSelectorPrivate = 1;

    // Typed constructor arguments of session commands (class 4).
    struct StreamSelector {
        uint32_t value;
    };
    struct Target {
        uint64_t participantId;
    };
    struct StreamId {
        uint32_t value;
    };

    // A sink for SerializeToStream: anything with Push(bytes, length, flush), such as a stream-data buffer.
    template <typename Sink>
    static constexpr bool IsPushSink = requires(Sink& sink, const uint8_t* data, uint64_t length) {
        sink.Push(data, length, false);
    };

    // Type 0, no parameters, in-memory fields cleared.
    BCommand();
    explicit BCommand(uint8_t commandType);
    // Sets the type; adds parameter 254 = class when the class is not 0; with a request adds parameter 250 =
    // the request's 4-byte parameter 255 (0 when the request has none).
    BCommand(uint8_t commandType, uint8_t commandClass,
             const std::shared_ptr<const BCommand>& request = nullptr);
    BCommand(uint8_t commandType, uint8_t commandClass, const BCommand& request);
    // Class 4 and the in-memory stream selector.
    BCommand(uint8_t commandType, StreamSelector selector);
    // Class 4, stream selector 1 (private stream) and the in-memory target.
    BCommand(uint8_t commandType, Target target);
    // Class 4 and parameter 246 = the stream id.
    BCommand(uint8_t commandType, StreamId streamId);

    // A class-6 command of the given type without request.
    static BCommand MakeParticipantCommand(uint8_t commandType);

    // Copies type, parameters and the in-memory fields except the embedded command: a copy starts without
    // one and copy assignment keeps the target's own. Stored buffers are shared; borrowed parameters become
    // owned copies of their bytes.
    BCommand(const BCommand& other);
    BCommand& operator=(const BCommand& other);
    // Takes over type, parameters and in-memory fields (not the embedded command); the source is left with
    // type 0 and no parameters.
    BCommand(BCommand&& other) noexcept;
    BCommand& operator=(BCommand&& other) noexcept;
    virtual ~BCommand();

    // Same type and the same parameters with the same bytes; in-memory fields are not compared.
    friend bool operator==(const BCommand& a, const BCommand& b);

    // --- Type and class ---
    uint8_t GetCommandType() const { return m_commandType; }
    void SetCommandType(uint8_t commandType) { m_commandType = commandType; }
    // Parameter 254 as one byte, 0 when absent or not 1 byte.
    uint8_t GetCommandClass() const;
    void SetCommandClass(uint8_t commandClass);

    // --- Raw access ---
    // Copies the bytes into a new buffer stored under the id. Nothing happens for a null pointer or length 0.
    // Throws flstd::CException "parameter too long" for 2^31 bytes or more (the command stays unchanged).
    void AddParam(uint8_t id, const uint8_t* data, uint64_t length);
    void AddParam(uint8_t id, const flstd::ByteArrayWrapper& bytes) { AddParamByteArray(id, bytes); }
    // As AddParam, but borrows the caller's bytes, which must stay valid for every use of this command
    // (copies of the command own their bytes).
    void AddParamNoCopy(uint8_t id, const uint8_t* data, uint64_t length);
    // Stores the byte array, sharing its buffer; an empty byte array stores an empty value.
    void AddParamByteArray(uint8_t id, const flstd::ByteArrayWrapper& bytes);
    void AddParamByteArray(uint8_t id, const flstd::ByteArrayTuple& bytes);
    void SetParam(uint8_t id, const flstd::ByteArrayWrapper& bytes) { AddParamByteArray(id, bytes); }
    // Stores a copy of the bytes in a new buffer; an empty byte array stores an empty value.
    void AddParamBufferCopy(uint8_t id, const flstd::ByteArrayTuple& bytes);
    void AddParamBufferCopy(uint8_t id, const flstd::ByteArrayWrapper& bytes);
    // Stores (or resets to) a value of length 0.
    void AddEmptyParam(uint8_t id);

    // The value as a byte array (empty when absent). Stored buffers are shared; borrowed bytes are copied.
    flstd::ByteArrayWrapper GetParam(uint8_t id) const;
    // A separately owned copy of the bytes (empty when absent).
    std::vector<uint8_t> GetParamAsBuffer(uint8_t id) const;
    // The value's length (0 when absent).
    uint64_t GetParamLength(uint8_t id) const;
    bool HasParam(uint8_t id) const;
    // True when a value was removed.
    bool RemoveParam(uint8_t id);
    size_t GetParamCount() const { return m_params.size(); }
    // The ids of all parameters in ascending order.
    std::vector<uint8_t> GetParamIds() const;

    // --- Typed adders (little-endian) ---
    void AddParamUInt8(uint8_t id, uint8_t value);
    // One byte, 0 or 1.
    void AddParamBool(uint8_t id, bool value);
    void AddParamUInt16(uint8_t id, uint16_t value);
    void AddParamInt32(uint8_t id, int32_t value);
    void AddParamUInt32(uint8_t id, uint32_t value);
    void AddParamInt64(uint8_t id, int64_t value);
    void AddParamUInt64(uint8_t id, uint64_t value);
    // IEEE 754 binary64.
    void AddParamDouble(uint8_t id, double value);
    // The 16 bytes as held in memory.
    void AddParamUuid(uint8_t id, const boost::uuids::uuid& value);
    // UTF-16LE code units followed by a 2-byte zero; the empty text is 00 00.
    void AddParamString(uint8_t id, const std::wstring& text);
    // The bytes without terminator; an empty text adds nothing.
    void AddParamNarrowString(uint8_t id, const std::string& text);
    // The bytes without terminator; an empty text stores an empty value.
    void AddParamNarrowStringAllowEmpty(uint8_t id, const std::string& text);
    // Element lists: each element a u32 length and its bytes. An empty vector adds nothing.
    void AddParamVectorOfString(uint8_t id, const std::vector<std::wstring>& values);
    void AddParamVectorOfInt(uint8_t id, const std::vector<int32_t>& values);
    void AddParamVectorOfUInt(uint8_t id, const std::vector<uint32_t>& values);
    void AddParamVectorOfByteArray(uint8_t id, const std::vector<flstd::ByteArrayWrapper>& values);
    // The 8-byte values one after the other, without length prefixes. An empty vector adds nothing.
    void AddParamVectorOfInt64(uint8_t id, const std::vector<int64_t>& values);

    // --- Typed getters: (length found, value); length 0 and a zero value unless the size fits ---
    std::pair<uint64_t, uint8_t> GetParamUInt8(uint8_t id) const;
    // True when the byte is not zero.
    std::pair<uint64_t, bool> GetParamBool(uint8_t id) const;
    std::pair<uint64_t, uint16_t> GetParamUInt16(uint8_t id) const;
    std::pair<uint64_t, int32_t> GetParamInt32(uint8_t id) const;
    std::pair<uint64_t, uint32_t> GetParamUInt32(uint8_t id) const;
    // The value when the parameter has exactly 4 bytes.
    std::optional<uint32_t> GetParamUInt32Optional(uint8_t id) const;
    std::pair<uint64_t, int64_t> GetParamInt64(uint8_t id) const;
    std::pair<uint64_t, uint64_t> GetParamUInt64(uint8_t id) const;
    std::pair<uint64_t, double> GetParamDouble(uint8_t id) const;
    std::pair<uint64_t, boost::uuids::uuid> GetParamUuid(uint8_t id) const;
    // The text before the 2-byte zero terminator. The length is the value's byte length when
    // `reportByteLength` is set, else the text's length in characters. A value without terminator gives
    // (0, "") and, when it has 2 bytes or more, a log line at level 400.
    std::pair<uint64_t, std::wstring> GetParamString(uint8_t id, bool reportByteLength = false) const;
    // Any length.
    std::pair<uint64_t, std::string> GetParamNarrowString(uint8_t id) const;
    // Element lists. Malformed lists give (0, {}) and a log line at level 400.
    std::pair<uint64_t, std::vector<std::wstring>> GetParamVectorOfString(uint8_t id) const;
    std::pair<uint64_t, std::vector<int32_t>> GetParamVectorOfInt(uint8_t id) const;
    std::pair<uint64_t, std::vector<uint32_t>> GetParamVectorOfUInt(uint8_t id) const;
    std::pair<uint64_t, std::vector<flstd::ByteArrayWrapper>> GetParamVectorOfByteArray(uint8_t id) const;
    // The length rounded down to a multiple of 8, read as 8-byte values.
    std::pair<uint64_t, std::vector<int64_t>> GetParamVectorOfInt64(uint8_t id) const;

    // --- Reserved ids ---
    void AddParamStreamID(uint32_t streamId);
    // Parameter 246, 0 when absent.
    uint32_t GetParamStreamID() const;
    void AddParamParticipantID(uint64_t participantId);
    // Parameter 248; 0 (the default participant id) when absent or not 8 bytes.
    uint64_t GetParamParticipantID() const;
    void AddParamEncryptionMode(uint32_t mode);
    // Parameter 249, 0 when absent.
    uint32_t GetParamEncryptionMode() const;
    // Present and not 0.
    bool HasParamEncryptionMode() const;

    // --- In-memory fields (never serialised directly) ---
    void SetTarget(uint64_t participantId) { m_target = participantId; }
    uint64_t GetTarget() const { return m_target; }
    void SetStreamSelector(uint32_t selector) { m_streamSelector = selector; }
    uint32_t GetStreamSelector() const { return m_streamSelector; }
    void SetRoutingWord(uint16_t word) { m_routingWord = word; }
    uint16_t GetRoutingWord() const { return m_routingWord; }
    void SetRoutingValue(uint32_t value) { m_routingValue = value; }
    uint32_t GetRoutingValue() const { return m_routingValue; }
    // Sets the value and marks it present.
    void SetOptionalRoutingValue(uint32_t value) { m_optionalRoutingValue = value; }
    std::optional<uint32_t> GetOptionalRoutingValue() const { return m_optionalRoutingValue; }
    // Stores a shared copy of the command.
    void SetEmbeddedCommand(const BCommand& command);
    // Stores the given command (null removes it).
    void SetEmbeddedCommand(std::shared_ptr<BCommand> command);
    std::shared_ptr<BCommand> GetEmbeddedCommand() const { return m_embeddedCommand; }

    // --- Serialisation ---
    // 2 + 5 per parameter + the parameter lengths.
    uint64_t GetSerializedSize() const;
    uint64_t GetWireSize() const { return GetSerializedSize(); }
    // The wire form in a new byte array. Throws flstd::CException "too many parameters" when the command has
    // more than 255 parameters, which the count byte cannot express.
    flstd::ByteArrayWrapper Serialize() const;
    // The same bytes handed piecewise to `write`: type and count, then per parameter its id and length, and
    // its bytes. Throws "too many parameters" before writing anything.
    void SerializeToStream(const std::function<void(const uint8_t* data, uint64_t length)>& write) const;
    // The same, pushed (without flush) into a stream-data buffer or any sink with Push(bytes, length, flush).
    template <typename Sink>
    requires IsPushSink<Sink>
    void SerializeToStream(Sink& sink) const {
        SerializeToStream([&sink](const uint8_t* data, uint64_t length) { sink.Push(data, length, false); });
    }
    // Writes the bytes offset .. offset + count - 1 of the wire form to `destination` without building the
    // whole form. Throws "too many parameters" (see Serialize), and flstd::CException when the window reaches
    // past the end of the wire form; nothing is written then.
    void SerializeRange(uint8_t* destination, uint64_t offset, uint64_t count) const;

    // Parses one command from the wire form, replacing this command's type and parameters (parameters read
    // before a failure stay). Throws flstd::CException on malformed input. Bytes after the command are
    // tolerated; when they are not all zero, or 16 or more, they are logged at level 400 as a hex dump.
    void Deserialize(const uint8_t* data, uint64_t length);
    void DeserializeByteArray(const flstd::ByteArrayWrapper& bytes);
    // Never throws: the bytes the command took (2 + the bytes of all parameters; trailing bytes are neither
    // counted nor inspected), 0 on malformed input (the command keeps what was parsed).
    uint64_t TryDeserialize(const uint8_t* data, uint64_t length);
    // True only when every byte of the array was consumed.
    bool TryDeserializeByteArray(const flstd::ByteArrayWrapper& bytes);

    // --- Header helpers ---
    // Erases every parameter with id 238 or above except the command class (254), before forwarding.
    void RemoveHeaderParams();
    // "CC=<class> CT=<type>", both decimal.
    std::wstring ToString() const;

    // --- Element readers of the command layer ---
    // Throws "BCommand::DeserializeInteger64(): buffer size does not fit" unless exactly 8 bytes.
    static int64_t DeserializeInteger64(const flstd::ByteArrayWrapper& bytes);
    // Throws "BCommand::DeserializeBool(): buffer size does not fit" unless exactly 1 byte.
    static bool DeserializeBool(const flstd::ByteArrayWrapper& bytes);

private:
    struct Param {
        uint8_t id = 0;
        uint64_t length = 0;
        // Owned bytes, shared by reference count between copies; null for borrowed and empty values.
        std::shared_ptr<uint8_t[]> owned;
        // Bytes borrowed from the caller; null unless added without copy.
        const uint8_t* borrowed = nullptr;

        const uint8_t* Data() const { return borrowed != nullptr ? borrowed : owned.get(); }
    };

    const Param* FindParam(uint8_t id) const;
    void StoreParam(Param&& param);
    // Bytes of a fixed-size parameter, or null when absent or of another size.
    const uint8_t* FixedParam(uint8_t id, uint64_t size) const;
    void CopyFieldsFrom(const BCommand& other);
    void ThrowIfTooManyParams() const;
    template <typename Emit>
    void ForEachWireChunk(Emit&& emit) const;
    // The shared walk of Deserialize and TryDeserialize: nullptr on success (with the bytes consumed), else
    // the text of the failure.
    const char* Parse(const uint8_t* data, uint64_t length, uint64_t& consumed);

    uint8_t m_commandType = 0;
    // Sorted by id, at most one entry per id.
    std::vector<Param> m_params;
    uint64_t m_target = 0;
    uint32_t m_streamSelector = 0;
    uint16_t m_routingWord = 0;
    uint32_t m_routingValue = 0;
    std::optional<uint32_t> m_optionalRoutingValue;
    std::shared_ptr<BCommand> m_embeddedCommand;
};

}  // namespace flhelper
