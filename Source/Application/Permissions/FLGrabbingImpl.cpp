#include "Application/Permissions/FLGrabbingImpl.h"

#include <algorithm>
#include <boost/format.hpp>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"

namespace flapplication {

namespace {

using flsettings::SettingValue;

// The stored window numbers; a missing list, or elements that are no integers, count as nothing.
std::vector<int32_t> ReadExcludeList() {
    std::vector<int32_t> numbers;
    const std::optional<std::vector<SettingValue>> stored =
        flsettings::flUserDefaults()->arrayForKey(FLGrabbingImpl::kGrabExcludeWindowNrListKey);
    if (!stored) return numbers;
    for (const SettingValue& element : *stored) {
        if (const auto* number = std::get_if<int32_t>(&element)) numbers.push_back(*number);
    }
    return numbers;
}

void WriteExcludeList(const std::vector<int32_t>& numbers) {
    if (!flsettings::flUserDefaults()->setObject(SettingValue(numbers),
                                                 FLGrabbingImpl::kGrabExcludeWindowNrListKey)) {
        FL_LOG(LogLevelError, L"FLGrabbingImpl: the exclude-from-capture list could not be written");
    }
}

// The list holds 32-bit window numbers; a number outside that range names no window of this program.
std::optional<int32_t> AsStoredNumber(int64_t windowNumber, const wchar_t* method) {
    if (windowNumber < std::numeric_limits<int32_t>::min() ||
        windowNumber > std::numeric_limits<int32_t>::max()) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"FLGrabbingImpl %1%: window number %2% is out of range") % method % windowNumber);
        return std::nullopt;
    }
    return static_cast<int32_t>(windowNumber);
}

}  // namespace

std::shared_ptr<FLGrabbingImpl> FLGrabbingImpl::initWithWindowBlacklist(
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist) {
    return std::make_shared<FLGrabbingImpl>(std::move(windowBlacklist));
}

FLGrabbingImpl::FLGrabbingImpl(std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist)
    : m_windowBlacklist(std::move(windowBlacklist)) {}

FLGrabbingImpl::~FLGrabbingImpl() = default;

void FLGrabbingImpl::addWindowNumberToGrayoutList(int64_t windowNumber) {
    if (m_windowBlacklist) m_windowBlacklist->BlacklistWindow(static_cast<uint64_t>(windowNumber));
}

void FLGrabbingImpl::removeWindowNumberFromGrayoutList(int64_t windowNumber) {
    if (m_windowBlacklist) m_windowBlacklist->UnblacklistWindow(static_cast<uint64_t>(windowNumber), false);
}

void FLGrabbingImpl::addWindowNumberToExcludeFromGrabList(int64_t windowNumber) {
    const std::optional<int32_t> number =
        AsStoredNumber(windowNumber, L"addWindowNumberToExcludeFromGrabList");
    if (!number) return;
    std::vector<int32_t> numbers = ReadExcludeList();
    if (std::find(numbers.begin(), numbers.end(), *number) != numbers.end()) return;
    numbers.push_back(*number);
    WriteExcludeList(numbers);
}

void FLGrabbingImpl::removeWindowNumberFromExcludeFromGrabList(int64_t windowNumber) {
    const std::optional<int32_t> number =
        AsStoredNumber(windowNumber, L"removeWindowNumberFromExcludeFromGrabList");
    if (!number) return;
    std::vector<int32_t> numbers = ReadExcludeList();
    const auto end = std::remove(numbers.begin(), numbers.end(), *number);
    if (end == numbers.end()) return;
    numbers.erase(end, numbers.end());
    WriteExcludeList(numbers);
}

}  // namespace flapplication
