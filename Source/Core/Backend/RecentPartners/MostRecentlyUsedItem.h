#pragma once

#include <string>
#include <utility>

namespace flguibackend {

// One entry of a recent-partner list: the partner's id as text.
class MostRecentlyUsedItem {
public:
    explicit MostRecentlyUsedItem(std::wstring partnerIdText) : m_partnerIdText(std::move(partnerIdText)) {}

    const std::wstring& GetPartnerIdText() const { return m_partnerIdText; }

    bool operator==(const MostRecentlyUsedItem&) const = default;

private:
    std::wstring m_partnerIdText;
};

}  // namespace flguibackend
