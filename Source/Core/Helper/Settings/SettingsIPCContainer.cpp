#include "Core/Helper/Settings/SettingsIPCContainer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Std/CException.h"

namespace flhelper {

using flsettings::SettingValue;

namespace {

// Parameter ids of the container command.
constexpr uint8_t ParamId = 1;
constexpr uint8_t ParamNumber = 2;
constexpr uint8_t ParamContainerName = 3;
constexpr uint8_t ParamEntries = 4;
constexpr uint8_t ParamSecondId = 5;

// Parameter ids of an entry command.
constexpr uint8_t EntryParamName = 1;
constexpr uint8_t EntryParamValue = 2;
constexpr uint8_t EntryParamKindTag = 3;
constexpr uint8_t EntryParamFlagByte = 4;

bool SameParam(const BCommand& a, const BCommand& b, uint8_t id) {
    return a.HasParam(id) == b.HasParam(id) && a.GetParam(id) == b.GetParam(id);
}

bool IsContainerCommand(const BCommand& command) {
    return command.GetCommandType() == SettingsIPCContainer::CommandType &&
           command.GetCommandClass() == SettingsIPCContainer::CommandClass;
}

std::optional<SettingsIPCContainer::Id> ReadId(const BCommand& command, uint8_t id) {
    const flstd::ByteArrayWrapper bytes = command.GetParam(id);
    SettingsIPCContainer::Id result{};
    if (bytes.GetLength() != result.size()) return std::nullopt;
    std::copy(bytes.GetData(), bytes.GetData() + result.size(), result.begin());
    return result;
}

struct ReadEntry {
    std::wstring name;
    SettingValue value;
    uint8_t flagByte = 0;
};

// One entry exactly as Serialize writes it, or nothing.
std::optional<ReadEntry> ReadEntryCommand(const flstd::ByteArrayWrapper& element) {
    BCommand entry;
    if (!entry.TryDeserializeByteArray(element) || !IsContainerCommand(entry)) return std::nullopt;

    // The name: UTF-16LE with its terminator, in the one form the writer gives it (no stray zero, no
    // unpaired surrogate, no odd byte).
    const flstd::ByteArrayWrapper nameBytes = entry.GetParam(EntryParamName);
    const uint64_t nameLength = nameBytes.GetLength();
    if (nameLength < 2) return std::nullopt;
    ReadEntry result;
    result.name = DeserializeUtf16Buffer(nameBytes.GetData(), nameLength - 2);
    if (SerializeWideStringUtf16(result.name, true) != nameBytes) return std::nullopt;

    const auto [flagLength, flagByte] = entry.GetParamUInt8(EntryParamFlagByte);
    if (flagLength != 1) return std::nullopt;
    result.flagByte = flagByte;

    // The value must read back to the very bytes and tag its writer gives it: a tag naming no kind, a
    // value of the wrong size or a malformed list is refused rather than read as something else.
    try {
        result.value = GetParamVariant(entry, EntryParamValue, EntryParamKindTag).second;
        BCommand written;
        AddParamAny(written, EntryParamValue, result.value, EntryParamKindTag);
        if (!SameParam(entry, written, EntryParamValue) || !SameParam(entry, written, EntryParamKindTag)) {
            return std::nullopt;
        }
    } catch (const flstd::CException&) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

SettingsIPCContainer::SettingsIPCContainer(const Id& id, int32_t number, std::string containerName)
    : m_containerName(std::move(containerName)), m_id(id), m_number(number) {}

void SettingsIPCContainer::Add(const std::wstring& name, const SettingValue& value, uint8_t flagByte) {
    m_entries.insert_or_assign(name, Entry{value, flagByte});
}

void SettingsIPCContainer::ForEach(const EntryVisitor& visitor) const {
    if (!visitor) return;
    for (const auto& [name, entry] : m_entries) visitor(name, entry.first, entry.second);
}

void SettingsIPCContainer::SetSecondId(const Id& secondId) {
    m_secondId = secondId;
    m_hasSecondId = true;
}

std::optional<SettingsIPCContainer::Id> SettingsIPCContainer::GetSecondId() const {
    if (!m_hasSecondId) return std::nullopt;
    return m_secondId;
}

flstd::ByteArrayWrapper SettingsIPCContainer::Serialize() const {
    std::vector<flstd::ByteArrayWrapper> entries;
    entries.reserve(m_entries.size());
    for (const auto& [name, entry] : m_entries) {
        BCommand command(CommandType, CommandClass);
        command.AddParamString(EntryParamName, name);
        AddParamAny(command, EntryParamValue, entry.first, EntryParamKindTag);
        command.AddParamUInt8(EntryParamFlagByte, entry.second);
        entries.push_back(command.Serialize());
    }

    BCommand command(CommandType, CommandClass);
    command.AddParam(ParamId, m_id.data(), m_id.size());
    command.AddParamInt32(ParamNumber, m_number);
    command.AddParamNarrowStringAllowEmpty(ParamContainerName, m_containerName);
    // The command's own vector adder adds nothing for an empty list; readers take an empty parameter and a
    // missing one alike, and the parameter stays present for those that look for it.
    if (entries.empty()) {
        command.AddParamByteArray(ParamEntries, flstd::ByteArrayWrapper());
    } else {
        command.AddParamVectorOfByteArray(ParamEntries, entries);
    }
    if (m_hasSecondId) command.AddParam(ParamSecondId, m_secondId.data(), m_secondId.size());
    return command.Serialize();
}

std::optional<SettingsIPCContainer> SettingsIPCContainer::Deserialize(const uint8_t* data, uint64_t length) {
    if (data == nullptr || length == 0) return std::nullopt;
    BCommand command;
    if (command.TryDeserialize(data, length) != length || !IsContainerCommand(command)) return std::nullopt;

    const std::optional<Id> id = ReadId(command, ParamId);
    const auto [numberLength, number] = command.GetParamInt32(ParamNumber);
    if (!id || numberLength != 4) return std::nullopt;

    SettingsIPCContainer container(*id, number, command.GetParamNarrowString(ParamContainerName).second);
    if (command.HasParam(ParamSecondId)) {
        const std::optional<Id> secondId = ReadId(command, ParamSecondId);
        if (!secondId) return std::nullopt;
        container.SetSecondId(*secondId);
    }

    std::vector<flstd::ByteArrayWrapper> elements;
    try {
        elements = ByteArrayHelper::ByteArrayTupleToVector<flstd::ByteArrayWrapper>(
                       command.GetParam(ParamEntries),
                       [](const flstd::ByteArrayWrapper& element) { return element; })
                       .first;
    } catch (const flstd::CException&) {
        return std::nullopt;
    }
    for (const flstd::ByteArrayWrapper& element : elements) {
        std::optional<ReadEntry> entry = ReadEntryCommand(element);
        if (!entry || container.m_entries.contains(entry->name)) return std::nullopt;
        container.m_entries.emplace(std::move(entry->name), Entry{std::move(entry->value), entry->flagByte});
    }
    return container;
}

std::optional<SettingsIPCContainer> SettingsIPCContainer::Deserialize(const flstd::ByteArrayWrapper& bytes) {
    return Deserialize(bytes.GetData(), bytes.GetLength());
}

bool operator==(const SettingsIPCContainer& a, const SettingsIPCContainer& b) {
    return a.m_entries == b.m_entries && a.m_containerName == b.m_containerName && a.m_id == b.m_id &&
           a.m_number == b.m_number && a.GetSecondId() == b.GetSecondId();
}

}  // namespace flhelper
