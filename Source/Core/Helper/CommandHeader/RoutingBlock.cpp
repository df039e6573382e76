#include "Core/Helper/CommandHeader/RoutingBlock.h"

#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"

namespace flhelper {

namespace {

enum RoutingTag : uint8_t {
    TagTarget = 0,
    TagStreamSelector = 1,
    TagRoutingWord = 2,
    TagRoutingValue = 3,
    TagOptionalRoutingValue = 4,
    TagEmbeddedCommand = 5,
};

constexpr uint64_t TargetRecordSize = 9;
constexpr uint64_t UInt32RecordSize = 5;
constexpr uint64_t RoutingWordRecordSize = 3;
// Tag, length and the 4 zero bytes after the embedded command.
constexpr uint64_t EmbeddedRecordOverhead = 9;

// The fields a block sets; only the ones present in the block are applied.
struct RoutingFields {
    std::optional<uint64_t> target;
    std::optional<uint32_t> streamSelector;
    std::optional<uint16_t> routingWord;
    std::optional<uint32_t> routingValue;
    std::optional<uint32_t> optionalRoutingValue;
    std::shared_ptr<BCommand> embedded;
};

[[noreturn]] void ThrowTruncated(uint8_t tag, uint64_t offset, uint64_t needed, uint64_t left) {
    throw flstd::CException("BCommand::UnpackRoutingInfo(): record with tag " + std::to_string(tag) +
                            " at offset " + std::to_string(offset) + " needs " + std::to_string(needed) +
                            " bytes, " + std::to_string(left) + " left in block");
}

RoutingFields ParseBlock(const uint8_t* data, uint64_t length) {
    RoutingFields fields;
    uint64_t offset = 0;
    while (offset < length) {
        const uint8_t tag = data[offset];
        const uint64_t left = length - offset;
        const uint8_t* record = data + offset + 1;
        auto require = [&](uint64_t size) {
            if (left < size) ThrowTruncated(tag, offset, size, left);
        };
        switch (tag) {
            case TagTarget:
                require(TargetRecordSize);
                fields.target = bytes::LoadUInt64(record);
                offset += TargetRecordSize;
                break;
            case TagStreamSelector:
                require(UInt32RecordSize);
                fields.streamSelector = bytes::LoadUInt32(record);
                offset += UInt32RecordSize;
                break;
            case TagRoutingWord:
                require(RoutingWordRecordSize);
                fields.routingWord = bytes::LoadUInt16(record);
                offset += RoutingWordRecordSize;
                break;
            case TagRoutingValue:
                require(UInt32RecordSize);
                fields.routingValue = bytes::LoadUInt32(record);
                offset += UInt32RecordSize;
                break;
            case TagOptionalRoutingValue:
                require(UInt32RecordSize);
                fields.optionalRoutingValue = bytes::LoadUInt32(record);
                offset += UInt32RecordSize;
                break;
            case TagEmbeddedCommand: {
                require(UInt32RecordSize);
                const uint64_t embeddedLength = bytes::LoadUInt32(record);
                require(EmbeddedRecordOverhead + embeddedLength);
                auto embedded = std::make_shared<BCommand>();
                embedded->Deserialize(record + 4, embeddedLength);
                fields.embedded = std::move(embedded);
                // The record's own length decides where the next one starts, not what the parse consumed.
                offset += EmbeddedRecordOverhead + embeddedLength;
                break;
            }
            default:
                // A record of a later version: its size is unknown, so move on by the tag byte only.
                offset += 1;
                break;
        }
    }
    return fields;
}

}  // namespace

void PackRoutingInfo(BCommand& command) {
    const uint64_t target = command.GetTarget();
    const uint32_t selector = command.GetStreamSelector();
    const uint16_t word = command.GetRoutingWord();
    const uint32_t value = command.GetRoutingValue();
    const std::optional<uint32_t> optionalValue = command.GetOptionalRoutingValue();
    const std::shared_ptr<BCommand> embedded = command.GetEmbeddedCommand();

    uint64_t embeddedLength = 0;
    uint64_t size = 0;
    if (target != 0) size += TargetRecordSize;
    if (selector != 0) size += UInt32RecordSize;
    if (word != 0) size += RoutingWordRecordSize;
    if (value != 0) size += UInt32RecordSize;
    if (optionalValue) size += UInt32RecordSize;
    if (embedded) {
        embeddedLength = embedded->GetWireSize();
        if (embeddedLength > BCommand::MaxParamLength - EmbeddedRecordOverhead - size) {
            throw flstd::CException("BCommand::PackRoutingInfo(): embedded command too long (" +
                                    std::to_string(embeddedLength) + " bytes)");
        }
        size += EmbeddedRecordOverhead + embeddedLength;
    }
    if (size == 0) return;

    flstd::ByteArrayWrapper block(size);
    uint8_t* out = block.GetData();
    if (target != 0) {
        *out++ = TagTarget;
        bytes::StoreUInt64(out, target);
        out += 8;
    }
    auto putUInt32 = [&out](uint8_t tag, uint32_t v) {
        *out++ = tag;
        bytes::StoreUInt32(out, v);
        out += 4;
    };
    if (selector != 0) putUInt32(TagStreamSelector, selector);
    if (word != 0) {
        *out++ = TagRoutingWord;
        bytes::StoreUInt16(out, word);
        out += 2;
    }
    if (value != 0) putUInt32(TagRoutingValue, value);
    if (optionalValue) putUInt32(TagOptionalRoutingValue, *optionalValue);
    if (embedded) {
        putUInt32(TagEmbeddedCommand, static_cast<uint32_t>(embeddedLength));
        embedded->SerializeRange(out, 0, embeddedLength);
        // The 4 trailing bytes stay zero from the allocation.
    }
    command.AddParamByteArray(BCommand::ParamRoutingBlock, block);
}

void UnpackRoutingInfo(BCommand& command) {
    const flstd::ByteArrayWrapper block = command.GetParam(BCommand::ParamRoutingBlock);
    if (block.IsEmpty()) return;

    RoutingFields fields = ParseBlock(block.GetData(), block.GetLength());
    if (fields.target) command.SetTarget(*fields.target);
    if (fields.streamSelector) command.SetStreamSelector(*fields.streamSelector);
    if (fields.routingWord) command.SetRoutingWord(*fields.routingWord);
    if (fields.routingValue) command.SetRoutingValue(*fields.routingValue);
    if (fields.optionalRoutingValue) command.SetOptionalRoutingValue(*fields.optionalRoutingValue);
    if (fields.embedded) command.SetEmbeddedCommand(std::move(fields.embedded));
    command.RemoveParam(BCommand::ParamRoutingBlock);
}

}  // namespace flhelper
