#pragma once

#include <cstdint>
#include <vector>

namespace flgui {

// The persistent part of the connection history: two lists of numeric ids that are loaded from the
// process-wide settings when the store is made and of which one is written back when it goes. Nothing else
// changes them while the program runs, so the stored history passes unchanged from one run to the next.
//
// - connection ids: the client setting "ConnectionHistory" (a list of integers), in stored order; written
//   back at destruction, but only when not empty (an empty list never overwrites the stored one);
// - account connection ids: the user setting "Last_Account_Connections" (a list of texts), each text read
//   as a whole decimal integer with an optional sign; never written back. A text that is no such number
//   (empty, "12a", outside 32 bits) is skipped with a line at 200 and the others are kept.
//
// Without process-wide settings both lists are empty and nothing is written. The store is always
// constructed, and its destructor never throws: a failure to save is logged.
class CConnectionHistory {
public:
    CConnectionHistory();
    virtual ~CConnectionHistory();

    CConnectionHistory(const CConnectionHistory&) = delete;
    CConnectionHistory& operator=(const CConnectionHistory&) = delete;

    const std::vector<int32_t>& GetConnectionIds() const { return m_connectionIds; }
    const std::vector<int32_t>& GetAccountConnectionIds() const { return m_accountConnectionIds; }

private:
    void Load();
    void Save() const;

    std::vector<int32_t> m_connectionIds;
    std::vector<int32_t> m_accountConnectionIds;
};

}  // namespace flgui
