#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flhelper {

// A set of named settings values that one process hands another: every entry is a property name with its
// value and a flag byte, kept in name order. The container itself carries a 16-byte id, a number, its name
// (e.g. "AllRemoteableMachineSettings") and, when set, a second 16-byte id.
//
// Wire form (a command of type 1, class 17): parameter 1 the id, 2 the number (int32, 4 bytes), 3 the
// container name's bytes without terminator, 4 the entries as a list of serialised commands (present and
// empty for a container without entries), 5 the second id, only when it is set. Each entry is again a
// command of type 1, class 17: parameter 1 the name as UTF-16LE with a 2-byte terminator, 2 and 3 the value
// and its 8-byte kind tag as flhelper::AddParamAny writes them, 4 the flag byte.
//
// A container is a value: one thread at a time builds or reads it.
class SettingsIPCContainer {
public:
    using Id = std::array<uint8_t, 16>;
    // Visitor of the entries: name, value, flag byte.
    using EntryVisitor = std::function<void(const std::wstring& name, const flsettings::SettingValue& value,
                                            uint8_t flagByte)>;

    static constexpr uint8_t CommandType = 1;
    static constexpr uint8_t CommandClass = 17;
    // The container of every remoteable machine setting; its entries need the remoteable attribute.
    static constexpr char AllRemoteableMachineSettings[] = "AllRemoteableMachineSettings";

    explicit SettingsIPCContainer(const Id& id = {}, int32_t number = 0, std::string containerName = {});

    // Inserts the entry, or replaces the value and flag byte of the entry of that name.
    void Add(const std::wstring& name, const flsettings::SettingValue& value, uint8_t flagByte);
    // Calls the visitor for every entry in name order.
    void ForEach(const EntryVisitor& visitor) const;

    const Id& GetId() const noexcept { return m_id; }
    int32_t GetNumber() const noexcept { return m_number; }
    const std::string& GetContainerName() const noexcept { return m_containerName; }
    bool IsEmpty() const noexcept { return m_entries.empty(); }

    // The second id is written (parameter 5) once it is set.
    void SetSecondId(const Id& secondId);
    std::optional<Id> GetSecondId() const;

    // The wire form above. Throws flstd::CException when an entry's value or the entry list does not fit a
    // command parameter (2 GiB).
    flstd::ByteArrayWrapper Serialize() const;

    // Reads a container back from its wire form. std::nullopt for another command type or class, an id that
    // is not 16 bytes, a number that is not 4 bytes, a malformed entry list or entry, an entry without a
    // terminated name or flag byte, a value that does not read back to the same bytes with its kind tag, a
    // name given twice, bytes after the command. An absent container name or entry list reads as empty, and
    // parameters it does not know are ignored, as a reader of a newer sender's form must. Never reads past
    // the input and allocates no more than it holds.
    static std::optional<SettingsIPCContainer> Deserialize(const uint8_t* data, uint64_t length);
    static std::optional<SettingsIPCContainer> Deserialize(const flstd::ByteArrayWrapper& bytes);

    friend bool operator==(const SettingsIPCContainer& a, const SettingsIPCContainer& b);

private:
    using Entry = std::pair<flsettings::SettingValue, uint8_t>;

    std::map<std::wstring, Entry> m_entries;
    std::string m_containerName;
    Id m_id{};
    int32_t m_number = 0;
    bool m_hasSecondId = false;
    Id m_secondId{};
};

}  // namespace flhelper
