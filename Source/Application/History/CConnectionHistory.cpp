#include "Application/History/CConnectionHistory.h"

#include <boost/format.hpp>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Properties/PropertyChangedBy.h"
#include "Core/Settings/Writers/SettingsWriters.h"

namespace flgui {
namespace {

constexpr wchar_t LastAccountConnections[] = L"Last_Account_Connections";

// The whole text as a decimal 32-bit integer with an optional sign; nothing for any other text.
std::optional<int32_t> ParseDecimal(const std::wstring& text) {
    size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == L'+' || text[position] == L'-')) {
        negative = text[position] == L'-';
        ++position;
    }
    if (position == text.size()) return std::nullopt;
    // Accumulated as a magnitude that may reach one past the largest positive value (for the smallest
    // negative one); anything above that limit is out of range.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : static_cast<int64_t>(std::numeric_limits<int32_t>::max());
    int64_t magnitude = 0;
    for (; position < text.size(); ++position) {
        const wchar_t c = text[position];
        if (c < L'0' || c > L'9') return std::nullopt;
        magnitude = magnitude * 10 + (c - L'0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

CConnectionHistory::CConnectionHistory() { Load(); }

CConnectionHistory::~CConnectionHistory() {
    try {
        Save();
    } catch (const std::exception& error) {
        LogException(L"CConnectionHistory::~CConnectionHistory: saving the connection history failed", error);
    } catch (...) {
        FL_LOG(LogLevelError,
               L"CConnectionHistory::~CConnectionHistory: saving the connection history failed");
    }
}

void CConnectionHistory::Load() {
    const std::shared_ptr<flsettings::ISettings> settings = flshared::SettingsHolder::Get();
    if (!settings) return;

    const std::vector<std::wstring> accountTexts = settings->GetStringList(LastAccountConnections);
    m_connectionIds = settings->GetIntList(flclientbase::ClientSettingsKeys::ConnectionHistory);

    m_accountConnectionIds.reserve(accountTexts.size());
    for (const std::wstring& text : accountTexts) {
        if (const std::optional<int32_t> id = ParseDecimal(text)) {
            m_accountConnectionIds.push_back(*id);
        } else {
            FL_LOG_FORMAT(LogLevelWarning,
                          boost::wformat(L"CConnectionHistory::Load: skipping the entry \"%1%\" "
                                         L"of %2%, which is not a decimal integer") %
                              text % LastAccountConnections);
        }
    }
}

void CConnectionHistory::Save() const {
    if (m_connectionIds.empty()) return;
    const std::shared_ptr<flsettings::ISettings> settings = flshared::SettingsHolder::Get();
    if (!settings) return;
    flsettings::SetSettingValueIntList(settings, flclientbase::ClientSettingsKeys::ConnectionHistory,
                                       m_connectionIds, 0,
                                       static_cast<int32_t>(flsettings::PropertyChangedBy::Logic));
}

}  // namespace flgui
