#pragma once

#include <cstdint>

#include "Core/Backend/RecentPartners/MostRecentlyUsedItem.h"

namespace flguibackend {

// A list of recently used partners that the host application keeps and shows; how it stores its entries is
// its own affair. Add may be called from any thread.
class IMostRecentlyUsedList {
public:
    virtual ~IMostRecentlyUsedList() = default;

    // Records a connection to the item's partner made in the given connection mode.
    virtual void Add(const MostRecentlyUsedItem& item, int32_t connectionMode) = 0;
};

}  // namespace flguibackend
