#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {

// A place where settings persist: a set of named values that outlives the process. Names are wide
// strings; a backslash separates a group from the name inside it ("MultiMedia\VideoSrc\Mac").
//
// Reads are typed by a property's flag word: its kind bits decide the alternative the stored value is read
// as (int32 or int64, the element kind of a list); a stored value that is not of that kind is ignored with
// a level-300 line and reads as absent. A word without kind bits reads the value as the kind it was stored
// with (an integer as int32 when it fits, else int64; an encrypted value as text). The encrypted bit
// (PropertyFlag::StoredEncrypted) makes a write store the value encrypted; reads decrypt such values
// whatever the flags say.
//
// Any thread may use a storage.
class IStorage {
public:
    virtual ~IStorage() = default;

    // Makes the storage ready and reads what other processes stored. Throws flstd::CException when the
    // storage cannot be used (no domain, an invalid name). Reads and writes also work without it.
    virtual void Open(bool forWriting) = 0;
    // Brings the changes made through this storage into its files. Throws flstd::CException on failure.
    virtual void Close() = 0;
    // Writes this storage's pending changes and reads what other processes stored meanwhile. Throws
    // flstd::CException on failure.
    virtual void Synchronize() = 0;

    // 1 (StorageKindMachine) for a storage made for the machine, 2 (StorageKindUser) for the current user,
    // 0 when unknown; the creator says which.
    virtual int32_t GetKind() const = 0;

    // The stored value read as the kind `flags` names (see above); std::nullopt when nothing usable is
    // stored. Throws flstd::CException when the storage cannot be used.
    virtual std::optional<SettingValue> ReadValue(const std::wstring& name, PropertyFlags flags) = 0;
    // Stores the value (encrypted when `flags` carry the encrypted bit) and writes it through to the files.
    // False, with a level-300 line that never holds the value, when it is refused (an invalid name, an
    // undefined value, a name that is both a value and a group, a value that cannot be encrypted) or cannot
    // be written. Never throws.
    virtual bool WriteValue(const std::wstring& name, const SettingValue& value, PropertyFlags flags) = 0;
    // Removes the stored value and writes the removal through; true when nothing is stored under the name
    // afterwards.
    virtual bool RemoveValue(const std::wstring& name) = 0;
    // The names of every stored value, in name order.
    virtual std::vector<std::wstring> ListKeys() = 0;

    // Whether the stored values may switch trust ("UseTestMasterKeys"): only a file that its trusted owner
    // alone can have written. False, with the reason in `problem`, otherwise; a storage that cannot tell
    // answers false.
    virtual bool IsTrustedFile(std::string& problem) {
        problem = "the storage has no trusted file";
        return false;
    }

    // Typed reads: the value when one of that kind is stored, else std::nullopt.
    std::optional<bool> ReadBool(const std::wstring& name);
    std::optional<int32_t> ReadInt(const std::wstring& name);
    std::optional<int64_t> ReadInt64(const std::wstring& name);
    std::optional<double> ReadDouble(const std::wstring& name);
    std::optional<std::wstring> ReadString(const std::wstring& name);
    std::optional<flstd::ByteArrayTuple> ReadByteArray(const std::wstring& name);
    std::optional<std::vector<int32_t>> ReadIntVector(const std::wstring& name);
    std::optional<std::vector<std::wstring>> ReadStringVector(const std::wstring& name);
};

}  // namespace flsettings
