#pragma once

#include <cstdint>
#include <shared_mutex>
#include <string>

namespace flhelper {

// Which of the numbered master servers the infrastructure connection contacts. The 16 names are made from
// one base host name ("master.example.test" gives "master1.example.test" .. "master16.example.test"); one
// entry is current, a failed connection marks every entry that leads to the same server and moves on to a
// healthy one. Process-wide; every member may be called from any thread.
class MasterServerList {
public:
    static constexpr int32_t EntryCount = 16;
    // The current index while none is chosen.
    static constexpr int32_t NoIndex = -1;
    static constexpr const wchar_t* DefaultBaseHostName = L"master.example.test";

    // One master server. The lock guards the three fields; no name is resolved while it is held.
    struct Entry {
        std::wstring name;
        // The last resolved IPv4 address as dotted text, empty when unknown.
        std::wstring address;
        bool failed = false;
        mutable std::shared_mutex lock;
    };

    // A copy of an entry's fields.
    struct EntryState {
        std::wstring name;
        std::wstring address;
        bool failed = false;
    };

    MasterServerList() = delete;

    // Makes the 16 names from the base host name, once per process (later calls do nothing).
    static void Build();

    // The master to contact. Builds the list if needed. With `forceList` false a non-empty `explicitName`
    // is returned as it is and the list is left alone. Otherwise, while no entry is current, entry
    // `hint & 0xF` becomes current (a random one for hint 0); the current entry's name is returned.
    static std::wstring GetServerName(uint32_t hint, const std::wstring& explicitName, bool forceList);

    // The current master could not be reached: marks it, and every entry whose name resolves to the same
    // address, as failed and makes the first healthy entry from a random start current. When every entry
    // has failed the list starts afresh: no marks, no addresses, no current entry. Resolves names on the
    // calling thread (it may block while the resolver works).
    static void ReportConnectFailed();

    // The current index, NoIndex while none is chosen.
    static int32_t GetCurrentIndex();

    // A copy of entry `index` (0 .. 15); empty fields before the list is built. Throws std::out_of_range
    // for any other index.
    static EntryState GetEntry(int32_t index);

    // Sets the DNS name the list is made from, before the list is built. Refused with a level-300 line,
    // keeping the name in use, when it has fewer than three labels or an empty label, or when the list is
    // already built. Returns whether it was taken.
    static bool SetBaseHostName(const std::wstring& baseHostName);
    static std::wstring GetBaseHostName();

    // Tests only: back to the default base host name and an unbuilt list without a current entry. No other
    // thread may use the list meanwhile.
    static void ResetForTests();
};

}  // namespace flhelper
